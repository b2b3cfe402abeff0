#include "output/append_prompt.h"

#include "output/output_reports.h"
#include "output/outside_command.h"
#include "output/text_append.h"
#include "platform/text_lines.h"
#include "program/frame.h"
#include "program/path_splitter.h"
#include "text/basic_text.h"
#include "text/shown_text.h"
#include "viewtools/pick_list.h"
#include "viewtools/target_editor.h"
#include "viewtools/target_list.h"

namespace tolvar {
namespace {

constexpr std::string_view kKeys = "[ENTER] [TAB] [<--] [SP] [+][F4][ESC]";
constexpr int kKeysColumn = 43;
constexpr std::string_view kDefaultName = "MAILFILE.###";

class AppendPrompt {
 public:
  AppendPrompt(Program& program, TargetPurpose purpose)
      : program_(program), purpose_(purpose), s_(program.state), console_(program.console) {}

  TargetChoice Run() {
    for (;;) {
      Show();
      const Key key = console_.WaitKey();
      if (key == keys::Esc) return Cancel();
      if (key == keys::Enter) {
        if (TargetWritable()) return TargetChoice::Chosen;
      } else if (key == keys::CtrlF4 && purpose_ == TargetPurpose::Append) {
        s_.ReplyOpen = 1;
        return TargetChoice::Reply;
      } else if (key == keys::F4) {
        s_.PathPickRequest = PathPickRequest::CopyPrompt;
        ChooseListedTarget();
      } else if (key == keys::Tab) {
        ChooseListedTarget();
      } else if (key == keys::Backspace) {
        EditTarget(program_, s_.OutputFile, kAppendTargetEditor);
      } else if (key == Key::Char('+')) {
        AddTargetToList(program_, KeepList(), s_.OutputFile);
      } else if (key == keys::Space) {
        TypeTarget();
      } else {
        program_.ErrorBeep();
      }
    }
  }

 private:
  std::string KeepList() const { return s_.CurrentDir + s_.KeepListName; }

  void Show() {
    ClearMessageRow(program_);
    console_.PrintAt(s_.ScreenRows, kKeysColumn, kKeys);
    if (s_.OutputFile.empty()) s_.OutputFile = DefaultTarget();
    const std::string text = "Append to: " + ShownName(s_.OutputFile);
    console_.PrintAt(s_.ScreenRows, 2, CutScreenText(text, Console::kColumns - 1));
  }

  // The keep list's first target, else MAILFILE.### in the current directory.
  std::string DefaultTarget() const {
    if (const auto lines = ReadTextLines(program_.files, KeepList(), program_.freeMemory)) {
      std::string first = FirstTarget(*lines);
      if (!first.empty()) return first;
    }
    return s_.CurrentDir + std::string(kDefaultName);
  }

  TargetChoice Cancel() {
    program_.NormalColors();
    if (purpose_ == TargetPurpose::Join)
      s_.ExitRequest = 1;
    else
      ShowStatusLine(program_);
    return TargetChoice::Cancelled;
  }

  // A bare name is taken to be in the current directory.
  void TypeTarget() {
    ClearMessageRow(program_);
    const std::string typed =
        TypedFileName(console_.ReadLine("New [d:\\path\\]Filename for copy: "));
    s_.OutputFile = WithCurrentDir(typed, s_.CurrentDir);
  }

  // Tab and F4. Without a keep list the next Tab or F4 picks from the directory listing.
  void ChooseListedTarget() {
    if (s_.PickFromDirectory == 1) return Pick();
    if (!program_.files.FileExists(KeepList())) {
      s_.PickFromDirectory = 1;
      program_.ErrorBeep();
      return;
    }
    s_.PathListFile = KeepList();
    if (s_.PathPickRequest == PathPickRequest::CopyPrompt) return Pick();
    const auto lines = ReadTextLines(program_.files, KeepList(), program_.freeMemory);
    if (!lines) {
      program_.ErrorBeep();
      return;
    }
    if (std::optional<std::string> chosen = OfferListedTargets(program_, *lines))
      s_.OutputFile = *chosen;
  }

  // The pick window over the keep list or the directory listing; leaving it without a
  // choice empties the target, so that the default is offered.
  void Pick() {
    s_.FileSpec.clear();
    s_.PathPickMode = 0;
    PickFromList(program_);
    s_.OutputFile = std::string(Trim(s_.FileSpec));
    s_.FileSpec.clear();
    program_.NormalColors();
    s_.PathPickRequest = PathPickRequest::None;
    s_.PickFromDirectory = 0;
  }

  // ENTER: a name that names no file is refused; the test opens the file for appending,
  // writes nothing and closes it, so an existing file stays as it is.
  bool TargetWritable() {
    const std::string& target = s_.OutputFile;
    if (target.empty() || target.ends_with('\\') || target.ends_with(':')) {
      program_.ErrorBeep();
      ShowMessageForKey(program_, "No valid target File/Path (or printer not ready ! ", "");
      return false;
    }
    if (TestAppendTarget(program_.files, target) != dos_error::kNone) {
      ReportBadTarget(program_);
      return false;
    }
    return true;
  }

  Program& program_;
  const TargetPurpose purpose_;
  State& s_;
  Console& console_;
};

}  // namespace

TargetChoice ChooseAppendTarget(Program& program, TargetPurpose purpose) {
  return AppendPrompt(program, purpose).Run();
}

}  // namespace tolvar
