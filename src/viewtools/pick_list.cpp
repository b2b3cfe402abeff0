#include "viewtools/pick_list.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "listing/dir_listing.h"
#include "platform/text_lines.h"
#include "program/frame.h"
#include "program/path_splitter.h"
#include "text/basic_text.h"
#include "viewtools/list_paging.h"
#include "viewtools/pick_list_layout.h"
#include "viewtools/pick_list_sources.h"

namespace tolvar {
namespace {

// A page down at the end shows the last ten entries.
constexpr int kLastEntriesOnPageDown = 10;
constexpr std::string_view kNotAFilePrompt = "Not a file ! Input new Drv:\\PATH\\ ! ";

// The list file an entry names: its directory (the current one when it names none) and its
// last part. The path splitter's fields are put back afterwards, so that CurrentDir keeps
// naming the directory of DirEntries, which the caller's commands rely on.
std::string ListFileName(Program& program, std::string_view entry) {
  State& s = program.state;
  auto fields = std::tie(s.FileSpec, s.CurrentDir, s.SpecDrive, s.SpecPath, s.SpecRoot, s.SpecExt,
                         s.SpecName);
  const auto saved = std::make_tuple(s.FileSpec, s.CurrentDir, s.SpecDrive, s.SpecPath, s.SpecRoot,
                                     s.SpecExt, s.SpecName);
  SplitFileSpec(program, entry);
  // The part as written: a name without an extension is not made into "NAME.".
  std::string name = s.CurrentDir + (s.FileSpec.empty() ? s.SpecName : s.FileSpec);
  fields = saved;
  return name;
}

class PickWindow {
 public:
  explicit PickWindow(Program& program)
      : program_(program), s_(program.state), console_(program.console) {}

  void Run() {
    Start(s_.PickFromDirectory > 0);
    while (!Command(console_.WaitKey())) {
    }
    program_.NormalColors();
  }

 private:
  // True when the window is left.
  bool Command(Key key) {
    if (key == keys::Esc) return true;
    if (key == keys::Enter) return Select();
    if (key == Key::Char('*')) {
      OtherBuffer();
    } else if (key == keys::Down || key == keys::Up) {
      MoveHighlight(key == keys::Down);
    } else if (key == keys::PgDn || key == keys::PgUp) {
      key == keys::PgDn ? paging_.PageDown() : paging_.PageUp();
      DrawPage();
    } else if (key == keys::F4) {
      Start(true);
    }
    return false;
  }

  // Builds the list afresh and shows its first page.
  void Start(bool fromDirectory) {
    entries_ = fromDirectory ? DirectoryListNames(s_)
                             : ReadTextLines(program_.files, s_.PathListFile, program_.freeMemory)
                                   .value_or(std::vector<std::string>{});
    shown_ = fromDirectory ? DirectoryShownNames(s_) : std::vector<std::string>{};
    s_.BufferWindowWidth = FittedWindowWidth(s_.BufferWindowWidth, s_.DisplayWidth);
    geometry_ = PickWindowGeometry(s_.ScreenRows, s_.DisplayWidth, s_.BufferWindowHeight,
                                   s_.BufferWindowWidth, s_.BufferWindowLeft);
    paging_ = ListPaging(static_cast<int>(entries_.size()), geometry_.EntryRows(),
                         kLastEntriesOnPageDown);
    DrawBar(geometry_.top, PickHeaderText(s_.PathListFile, geometry_.width));
    paging_.StartPage();
    DrawPage();
  }

  bool Select() {
    s_.FileSpec = std::string(Trim(CurrentEntry()));
    if (s_.PathPickMode == 1) return true;
    if (!s_.FileSpec.empty() && program_.files.FileExists(s_.FileSpec)) return true;
    if (std::optional<std::string> pattern = DirectoryPattern(program_.files, s_.FileSpec)) {
      EnterDirectory(*pattern);
      return false;
    }
    // Nothing to hand back: ESC afterwards must not return the refused name.
    s_.FileSpec.clear();
    program_.ErrorBeep();
    return false;
  }

  void OtherBuffer() {
    const std::string name = ListFileName(program_, Trim(CurrentEntry()));
    s_.FileSpec.clear();
    if (IsReadableFile(program_.files, name)) {
      LoadListFile(name);
    } else if (s_.PathPickMode != 1) {
      AskForPath();
    }
  }

  // Asked until the answer names a list file or a directory, or is empty.
  void AskForPath() {
    for (;;) {
      program_.ErrorBeep();
      ClearMessageRow(program_);
      const std::string answer = TypedFileName(console_.ReadLine(kNotAFilePrompt));
      ClearMessageRow(program_);
      if (answer.empty()) {
        program_.NormalColors();
        ParkCursor();
        return;
      }
      if (IsReadableFile(program_.files, answer)) return LoadListFile(answer);
      if (std::optional<std::string> pattern = DirectoryPattern(program_.files, answer))
        return EnterDirectory(*pattern);
    }
  }

  void LoadListFile(const std::string& name) {
    s_.PathListFile = name;
    s_.PickFromDirectory = 0;
    Start(false);
  }

  void EnterDirectory(const std::string& pattern) {
    s_.FileSpec = pattern;
    ListDirectoryTelling(program_);
    s_.FileSpec.clear();
    s_.PickFromDirectory = 1;
    Start(true);
  }

  void MoveHighlight(bool down) {
    DrawCurrent(false);
    down ? paging_.Down() : paging_.Up();
    DrawCurrent(true);
    ParkCursor();
  }

  void DrawPage() {
    program_.NormalColors();
    for (int row = 0; row < geometry_.EntryRows(); ++row) {
      const int screenRow = geometry_.FirstEntryRow() + row;
      console_.PrintAt(screenRow, geometry_.left, Blanks());
      if (row < paging_.Shown())
        console_.PrintAt(screenRow, geometry_.TextColumn(),
                         PickEntryText(Shown(paging_.PageFirst() + row), geometry_.width));
    }
    DrawBar(geometry_.footerRow, PickFooterText(geometry_.width));
    DrawCurrent(true);
    ParkCursor();
  }

  // The header or footer: the window's width in highlight colours with the text on it.
  void DrawBar(int row, const std::string& text) {
    program_.HighlightColors();
    console_.PrintAt(row, geometry_.left, Blanks());
    console_.PrintAt(row, geometry_.TextColumn(), text);
    program_.NormalColors();
  }

  void DrawCurrent(bool highlighted) {
    highlighted ? program_.HighlightColors() : program_.NormalColors();
    console_.PrintAt(geometry_.FirstEntryRow() + paging_.Cursor(), geometry_.TextColumn(),
                     PickEntryText(Shown(paging_.Current()), geometry_.width));
    program_.NormalColors();
  }

  void ParkCursor() { console_.Locate(geometry_.footerRow, geometry_.ParkColumn()); }

  std::string Blanks() const {
    return std::string(static_cast<size_t>(std::max(geometry_.width, 0)), ' ');
  }

  // The highlighted entry; empty when the list is.
  std::string_view CurrentEntry() const { return Numbered(entries_, paging_.Current()); }
  // Entry `number` (from 1) as the window shows it.
  std::string_view Shown(int number) const {
    return Numbered(shown_.empty() ? entries_ : shown_, number);
  }
  static std::string_view Numbered(const std::vector<std::string>& list, int number) {
    const size_t index = static_cast<size_t>(number);
    return index >= 1 && index <= list.size() ? std::string_view(list[index - 1])
                                              : std::string_view();
  }

  Program& program_;
  State& s_;
  Console& console_;
  // The names ENTER hands back, and for a directory listing the names shown for them (a
  // list file's lines are shown as they are).
  std::vector<std::string> entries_;
  std::vector<std::string> shown_;
  PickGeometry geometry_;
  ListPaging paging_{0, 1, kLastEntriesOnPageDown};
};

}  // namespace

void PickFromList(Program& program) { PickWindow(program).Run(); }

}  // namespace tolvar
