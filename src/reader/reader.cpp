#include "reader/reader.h"

#include "maildir/maildir_members.h"
#include "maildir/maildir_opening.h"
#include "mailfile/index_handling.h"
#include "program/path_splitter.h"
#include "reader/viewer.h"

namespace tolvar {
namespace {

int64_t SizeOf(const DosFiles& files, const std::string& name) {
  OpenedFile opened = files.OpenRead(name);
  return opened.error == dos_error::kNone ? std::max<int64_t>(opened.file.Size(), 0) : 0;
}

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
  s.LongItem = s.IndexState = s.IndexLoaded = s.ListAction = 0;
  EndMaildir(s);
  s.SeriesActive = s.SeriesMode = 0;
}

OpenOutcome OpenItems(Program& program) {
  return program.state.Maildir.empty() ? OpenMailfile(program) : OpenMaildir(program);
}

}  // namespace

void ReadSource(Program& program, const ViewerToolEntries& tools) {
  State& s = program.state;
  s.SourceSize = SizeOf(program.files, s.SourceFile);
  s.CurrentItem = 1;
  if (s.TypeHtml) {
    s.ItemCount = 1;
    s.IndexLoaded = 0;
  } else {
    s.ResetItemTables();
    s.ItemOffset[1] = 1;
  }
  ViewerExit exit = ViewerExit::Left;
  if (s.TypeHtml || OpenItems(program) == OpenOutcome::View) exit = Viewer(program, tools).Run();
  // The file a long item was read from is let go with the source, even one read again.
  program.longItemLines.Close();
  if (exit != ViewerExit::ReadAgain) LeaveToSourceDirectory(program);
}

}  // namespace tolvar
