#include "start/format_menu.h"

#include <optional>

#include "listing/dir_listing.h"
#include "mailfile/mailfile_form.h"
#include "program/frame.h"
#include "start/html_detection.h"

namespace tolvar {
namespace {

using Type = SourceType;

// The menu sets a type before it asks.
Type CurrentType(const State& s) { return SourceTypeOf(s).value_or(Type::NewsMail); }

// Each text is padded to 20 characters, so the key hints that FormatMenu puts after it keep their
// column.
const char* FormatText(Type type) {
  switch (type) {
    case Type::NewsMail:
      return "Mail/News (Folder)  ";
    case Type::Fuzzy:
      return "Mail-fuzzy,-Digest  ";
    case Type::Series:
      return "File Series         ";
    case Type::Html:
      return "Text HTML/ASCII     ";
  }
  return "";
}

// With no default in the switch, a compiler can point out a type that has no case.
const char* ToggleLine(Type type) {
  switch (type) {
    case Type::NewsMail:
      return "Source file: Mail/News format - [ENTER] to read, other key to toggle mode ";
    case Type::Fuzzy:
      return "Source file: poor-format MAIL - [ENTER] to read, other key to toggle mode ";
    case Type::Series:
      return "Source: (Mail-)File series - [ENTER] to read, other key to toggle mode ";
    case Type::Html:
      return "Source file: Html or ASCII/Text - [ENTER] to read, other key to toggle mode ";
  }
  return "";
}

// The row is cleared first because the texts differ in length, and a shorter one would leave the
// end of a longer one standing.
Key AskOnBottomRow(Program& program, std::string_view text) {
  program.NormalColors();
  program.console.ClearRow(program.state.ScreenRows);
  program.console.PrintAt(program.state.ScreenRows, 2, text);
  return program.console.WaitKey();
}

// Menu from ChooseSeries makes ToggleList ask again; Menu from ToggleList goes back to the loop in
// FormatMenu.
enum class ToggleResult { Menu, Read, Back };

// The series kind: members with the same root name, the same extension, or all files.
ToggleResult ChooseSeries(Program& program) {
  State& s = program.state;
  program.ConfirmBeep();
  ShowBar(program, s.ScreenRows,
          "File SERIES / use: - SAME ROOT name: [R] - SAME EXTension: [E] - ALL: [*] ");
  const Key key = program.console.WaitKey();
  program.NormalColors();
  const char kind = key.Lower();
  if (key == keys::Esc) return ToggleResult::Menu;
  s.SeriesMode = kind == 'r'   ? SeriesMode::SameRoot
                 : kind == 'e' ? SeriesMode::SameExtension
                 : kind == '*' ? SeriesMode::AllFiles
                               : SeriesMode::None;
  if (s.SeriesMode == SeriesMode::None) {
    s.SeriesActive = 0;
    return ToggleResult::Menu;
  }
  s.SeriesActive = 1;
  s.FileSpec = s.SourceFile;
  StartFileSeries(program);
  if (!s.SeriesActive) {
    // No file matched: back to the browser on the directory instead of reading the pattern.
    program.ErrorBeep();
    s.SourceFile.clear();
    return ToggleResult::Back;
  }
  s.SourceFile = s.FileSpec;
  return ToggleResult::Read;
}

ToggleResult ToggleList(Program& program) {
  State& s = program.state;
  for (;;) {
    const Type type = CurrentType(s);
    const Key key = AskOnBottomRow(program, ToggleLine(type));
    if (key == keys::Enter) {
      // A type other than a series is not read at once: FormatMenu shows it once more to be
      // confirmed.
      if (type != Type::Series) return ToggleResult::Menu;
      ToggleResult result = ChooseSeries(program);
      if (result != ToggleResult::Menu) return result;
      continue;
    }
    s.SetSourceType(NextSourceType(type));
    if (key == keys::Esc) return ToggleResult::Back;
  }
}

// An mbox and an HTML page are offered as what they are; the user may still choose another
// type.
std::optional<Type> TypeTheFileShows(const Program& program) {
  const State& s = program.state;
  if (s.SeriesActive) return std::nullopt;
  if (BeginsWithPostmark(program.files, s.SourceFile)) return Type::Fuzzy;
  if (FileLooksLikeHtml(program.files, s.SourceFile)) return Type::Html;
  return std::nullopt;
}

}  // namespace

FormatChoice FormatMenu(Program& program) {
  State& s = program.state;
  if (!SourceTypeOf(s)) s.SetSourceType(Type::NewsMail);
  // Only what the menu shows first: given up at once, the type in force stays.
  const Type inForce = CurrentType(s);
  std::optional<Type> offered = TypeTheFileShows(program);
  if (offered) s.SetSourceType(*offered);
  for (;;) {
    if (s.TypeSeries && s.SeriesActive) return FormatChoice::Read;
    if (!s.TypeSeries) {
      const Key key =
          AskOnBottomRow(program, std::string("Format: ") + FormatText(CurrentType(s)) +
                                      "Ok:[any key]   Toggle:[SPace]   Select new: [ESC]");
      if (key == keys::Esc) {
        if (offered) s.SetSourceType(inForce);
        s.SourceFile.clear();
        s.FileSpec = s.CurrentDir + "*.*";
        return FormatChoice::Back;
      }
      if (key != keys::Space) return FormatChoice::Read;
    }
    offered.reset();  // the type is the user's choice from here on
    switch (ToggleList(program)) {
      case ToggleResult::Menu:
        continue;
      case ToggleResult::Read:
        return FormatChoice::Read;
      case ToggleResult::Back:
        return FormatChoice::Back;
    }
  }
}

}  // namespace tolvar
