#include "reader/reader.h"

#include <string>

#include "maildir/maildir_members.h"
#include "maildir/maildir_opening.h"
#include "mailfile/carried_marks.h"
#include "mailfile/index_handling.h"
#include "mailfile/loaded_index.h"
#include "program/frame.h"
#include "program/path_splitter.h"
#include "reader/viewer.h"

namespace tolvar {
namespace {

// Back to the main loop: FileSpec the source's directory + "*.*" (or, when the source went
// already, the directory it named), SourceFile empty, and nothing left of its index, its item
// or a series, however the source was left (a series still active would keep the main loop
// from the browser).
// A Maildir is read as one source: the browser shows the directory it lies in.
void LeaveToSourceDirectory(Program& program) {
  State& s = program.state;
  if (!s.SourceFile.empty()) {
    SplitFileSpec(program, s.Maildir.empty() ? s.SourceFile : MaildirName(s.Maildir));
    s.FileSpec = s.CurrentDir + "*.*";
  }
  s.SourceFile.clear();
  s.IndexState = IndexState::None;
  s.LongItem = s.IndexLoaded = 0;
  EndMaildir(s);
  s.SeriesActive = 0;
  s.SeriesMode = SeriesMode::None;
}

OpenOutcome OpenItems(Program& program, OpenedSource& source) {
  return program.state.Maildir.empty() ? OpenMailfile(program, source.Content())
                                       : OpenMaildir(program);
}

// The item tables of the source, from item 1; a text is one item.
OpenOutcome OpenSourceItems(Program& program, OpenedSource& source) {
  State& s = program.state;
  s.SourceSize = source.Size();
  s.CurrentItem = 1;
  if (s.TypeHtml != TypeHtml::Off) {
    s.ItemCount = 1;
    s.IndexLoaded = 0;
    return OpenOutcome::View;
  }
  s.ResetItemTables();
  s.ItemOffset[1] = 1;
  return OpenItems(program, source);
}

// A Maildir is read while it is still one, whatever its first message.
bool Readable(const DosFiles& files, const State& s, const OpenedSource& source) {
  return s.Maildir.empty() ? source.Readable() : IsMaildir(files, MaildirName(s.Maildir));
}

void Tell(Program& program, const std::string& message) {
  ShowMessageForKey(program, message);
  program.NormalColors();
}

void TellIndexChanged(Program& program) {
  program.ErrorBeep();
  Tell(program,
       MessageWithNames("{} changed by another program: read anew", {program.state.IndexFile}));
}

void TellCarriedMarks(Program& program, const PlacedMarks& marks) {
  if (marks.placed + marks.lost == 0) return;
  std::string message = "Marks set here: " + std::to_string(marks.placed) + " on their messages";
  if (marks.lost > 0) {
    program.ErrorBeep();
    message += ", " + std::to_string(marks.lost) + " lost (not found)";
  }
  Tell(program, message);
}

}  // namespace

SourceExit ReadSource(Program& program, OpenedSource source, const ViewerToolEntries& tools) {
  SourceExit exit = SourceExit::Left;
  if (OpenSourceItems(program, source) == OpenOutcome::View) exit = Viewer(program, tools).Run();
  // The file a long item was read from is let go with the source, even one read again.
  program.longItemLines.Close();
  if (exit == SourceExit::Left) LeaveToSourceDirectory(program);
  return exit;
}

bool ReadSourceAnew(Program& program, int shown) {
  State& s = program.state;
  TellIndexChanged(program);
  const SoughtMessage sought = MessageOf(s, shown);
  s.CarriedMarks = MarksSetHere(s);
  program.longItemLines.Close();
  ++s.IndexReadings;
  // The list shown at the opening of a source is not shown again.
  const JumpMode jumpMode = s.JumpMode;
  s.IndexState = program.files.FileExists(s.IndexFile) ? IndexState::ToLoad : IndexState::None;
  // Opened anew: another copy may have put a new file under the name.
  OpenedSource source = OpenedSource::Open(program.files, s.SourceFile);
  const bool read =
      Readable(program.files, s, source) && OpenSourceItems(program, source) == OpenOutcome::View;
  s.JumpMode = jumpMode;
  if (!read) {
    TellCarriedMarks(program, {0, static_cast<int>(s.CarriedMarks.size())});
    s.CarriedMarks.clear();
    LeaveToSourceDirectory(program);
    return false;
  }
  TellCarriedMarks(program, PlaceCarriedMarks(program));
  s.CurrentItem = FindMessage(program, sought).value_or(1);
  TakeItemHead(program, s.CurrentItem);
  return true;
}

bool SourceReadable(const DosFiles& files, const State& s) {
  return Readable(files, s, OpenedSource::Open(files, s.SourceFile));
}

}  // namespace tolvar
