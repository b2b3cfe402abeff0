#include "reader/converted_text.h"

#include "program/frame.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

// Columns the bottom row has for text from column 2.
constexpr size_t kRowRoom = Console::kColumns - 1;
// What the rename line keeps free for the typed name.
constexpr size_t kTypedNameRoom = 13;

// `name` as it is when it has `room` characters or fewer, else "..." and its end.
std::string Fitted(std::string_view name, size_t room) {
  return ShortenedName(name, room, room - 3);
}

// A prompt whose name is shortened so that the whole text fits the row.
std::string PromptWithName(std::string_view before, std::string_view name, std::string_view after,
                           size_t keepFree = 0) {
  const size_t fixed = before.size() + after.size() + keepFree;
  return std::string(before) + Fitted(name, kRowRoom - fixed) + std::string(after);
}

Key AskOnMessageRow(Program& program, const std::string& text) {
  ShowBar(program, program.state.ScreenRows, text);
  return program.console.WaitKey();
}

// A refusal stays on the bottom row while the viewer waits for its next key.
ConvertedTextChoice RefuseName(Program& program, std::string_view before, std::string_view name,
                               std::string_view after) {
  program.ErrorBeep();
  ShowBar(program, program.state.ScreenRows, PromptWithName(before, name, after));
  return ConvertedTextChoice::Stay;
}

void OfferDelete(Program& program) {
  const std::string& text = program.state.SourceFile;
  const Key key = AskOnMessageRow(program, PromptWithName("Delete ", text, "-- confirm: [y] "));
  if (!key.IsLetter('y')) return;
  if (program.files.Remove(text) == dos_error::kNone) return;
  program.ErrorBeep();
  AskOnMessageRow(program, PromptWithName("Cannot delete ", text, "  [any key]"));
}

ConvertedTextChoice OfferRename(Program& program) {
  State& s = program.state;
  constexpr std::string_view kAsPrompt = " as (filename.ext only!): ";
  ShowBar(program, s.ScreenRows,
          PromptWithName("Rename text-version of ..\\", s.SpecRoot + "." + s.SpecExt, "",
                         kAsPrompt.size() + kTypedNameRoom));
  const std::string answer(Trim(program.console.ReadLine(kAsPrompt)));
  if (answer.empty()) return ConvertedTextChoice::Leave;
  if (!IsValidTextName(answer))
    return RefuseName(program, "Given Filename: ", answer, " not valid !   Press [ESC] again ! ");
  // The file view refuses to rename onto an existing name, so nothing is overwritten.
  const int error = program.files.Rename(s.SourceFile, s.CurrentDir + answer);
  if (error == dos_error::kFileExists)
    return RefuseName(program, "File ", answer, " exists - not renamed !   Press [ESC] again ! ");
  if (error != dos_error::kNone)
    return RefuseName(program, "Cannot rename to ", answer, " !   Press [ESC] again ! ");
  return ConvertedTextChoice::Leave;
}

}  // namespace

bool IsValidTextName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find_first_of("\\/:*?") != std::string_view::npos) return false;
  if (name.size() > 12) return false;
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos) return name.size() <= 8;
  return dot <= 8 && name.size() - dot - 1 <= 3;
}

ConvertedTextChoice OfferConvertedText(Program& program) {
  State& s = program.state;
  const Key key = AskOnMessageRow(
      program,
      PromptWithName("[F6]: DELETE ", s.SourceFile, " -  [F7]: RENAME Html-stripped text file "));
  if (!key.extended) return ConvertedTextChoice::Leave;
  if (key == keys::F6) OfferDelete(program);
  if (key == keys::F7 && OfferRename(program) == ConvertedTextChoice::Stay)
    return ConvertedTextChoice::Stay;
  s.TypeHtml = TypeHtml::Text;
  return ConvertedTextChoice::Leave;
}

}  // namespace tolvar
