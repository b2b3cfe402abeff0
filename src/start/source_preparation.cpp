/*
 * Carries a chosen source from the menu to the reader, working wholly through the shared State:
 * each step takes SourceFile as the step before left it. There is no return value; a SourceFile
 * left empty tells the source loop that nothing can be read. Trouble with the purge is only told,
 * and reading goes on.
 */
#include "start/source_preparation.h"

#include "listing/dir_listing.h"
#include "maildir/maildir_opening.h"
#include "program/frame.h"
#include "program/long_work.h"
#include "start/ctrl_z_purge.h"
#include "start/html_conversion.h"

namespace tolvar {
namespace {

// The 20 characters printed from here end in column 78, within the 80 a terminal must have.
constexpr int kPleaseWaitColumn = 59;

void ListSeriesMembers(Program& program) {
  State& s = program.state;
  ListSeries(program);
  // An empty series falls back to browsing its directory, so series mode has to end here as well.
  if (s.SeriesCount == 0) {
    s.SeriesActive = 0;
    s.SeriesMode = SeriesMode::None;
    s.FileSpec = s.SeriesDir + "*.*";
    s.SourceFile.clear();
    return;
  }
  // Members count from 1. SeriesDir is joined as it stands and so must end in a backslash.
  s.SourceFile = s.SeriesDir + s.SeriesFiles[1].name;
}

// A Maildir is tested first, so its text wins even if series fields are set.
std::string ReadingWhat(const State& s) {
  if (!s.Maildir.empty()) return "Reading Maildir " + ShownName(s.Maildir) + " ...";
  if (!s.SeriesActive) return "Reading: " + s.SourceFile;
  switch (s.SeriesMode) {
    case SeriesMode::SameRoot:
      return "Reading all " + s.SeriesRoot + ".*...";
    case SeriesMode::SameExtension:
      return "Reading all *." + s.SeriesExt + "...";
    case SeriesMode::AllFiles:
    case SeriesMode::None:
      break;
  }
  return "Reading all files " + s.SeriesDir + "*.* ...";
}

void ShowReadingMessage(Program& program) {
  const int row = program.state.ScreenRows;
  ShowBar(program, row, ReadingWhat(program.state));
  program.console.PrintAt(row, kPleaseWaitColumn, " ... please wait ...");
  program.NormalColors();
}

// The source's name without its directory, from its last 12 characters.
std::string ShortSourceName(const std::string& name) {
  // "C:\MAIL\INBOX.TXT" is cut to "IL\INBOX.TXT" and then gives "INBOX.TXT"; of a name longer than
  // 12 characters only the end remains.
  std::string tail = name.size() > 12 ? name.substr(name.size() - 12) : name;
  const size_t slash = tail.rfind('\\');
  return slash == std::string::npos ? tail : tail.substr(slash + 1);
}

bool ConfirmPurge(Program& program, const std::string& shortName) {
  const int row = program.state.ScreenRows;
  program.ErrorBeep();
  program.NormalColors();
  program.console.ClearRow(row);
  program.console.PrintAt(
      row, 2, "Switch for ^Z set: sure " + shortName + " is the right file ? [y] to continue");
  return program.console.WaitKey().IsLetter('y');
}

// A purge that could not be done, or not to its end, is told on the bottom row.
void ReportPurgeFailure(Program& program, const std::string& message) {
  program.ErrorBeep();
  ShowBar(program, program.state.ScreenRows, message + "  [any key]");
  program.console.WaitKey();
  ShowReadingMessage(program);
}

// The purge, as work that may take long.
PurgeOutcome Purge(Program& program, File& file) {
  // Must live until the purge returns, since the purge reports through it.
  LongWork work(program);
  return BlankStrayCtrlZInFile(file, kPurgeBlockSize, work.Reporter());
}

void PurgeCtrlZOnRequest(Program& program) {
  State& s = program.state;
  const std::string shortName = ShortSourceName(s.SourceFile);
  const bool confirmed = ConfirmPurge(program, shortName);
  // Cleared whatever the answer, so a refusal or a failed open also uses up the request.
  s.PurgeCtrlZ = 0;
  // The question took the bottom row, so the reading message is put back before the purge starts.
  ShowReadingMessage(program);
  if (!confirmed) return;
  // The user chose this file and confirmed: a link to it is followed.
  OpenedFile opened = program.files.OpenUpdate(s.SourceFile, AtLink::Follow);
  if (opened.error != dos_error::kNone) {
    ReportPurgeFailure(program, "Cannot write " + shortName + ": ^Z characters left as they are");
    return;
  }
  if (Purge(program, opened.file) == PurgeOutcome::Stopped)
    ReportPurgeFailure(program,
                       "Write error in " + shortName + ": ^Z purge stopped, rest unchanged");
}

}  // namespace

void PrepareMaildir(Program& program) {
  // Comes before the message, whose wording depends on the state.
  BeginMaildir(program.state, program.state.SourceFile);
  ShowReadingMessage(program);
}

void PrepareSource(Program& program) {
  State& s = program.state;
  if (s.TypeHtml != TypeHtml::Off) ConvertHtmlSource(program);
  if (s.SeriesActive) ListSeriesMembers(program);
  // Without members there is no name to show or to purge.
  if (s.SourceFile.empty()) return;
  ShowReadingMessage(program);
  // In a series this reaches the first member only, as SourceFile names just that one.
  if (s.PurgeCtrlZ == 1) PurgeCtrlZOnRequest(program);
}

}  // namespace tolvar
