#include "items/list_rewrite.h"

#include <chrono>

#include "maildir/maildir_members.h"
#include "mailfile/postmark.h"
#include "program/long_work.h"
#include "program/path_splitter.h"
#include "reader/marks_flush.h"
#include "rewrite/rewrite_text.h"

namespace tolvar {
namespace {

// Now, as a postmark gives it.
std::string PostmarkDateNow() {
  using namespace std::chrono;
  return PostmarkDateAt(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

RewriteRequest RequestOf(const Program& program, ListAction action) {
  const State& s = program.state;
  RewriteRequest request;
  request.listAction = action;
  request.maildir = !s.Maildir.empty();
  // A Maildir is rewritten as what it is, whatever type the user chose meanwhile.
  request.type =
      request.maildir ? SourceType::Series : SourceTypeOf(s).value_or(SourceType::NewsMail);
  request.split = s.MailfileSplit;
  request.postmarkDate = PostmarkDateNow();
  request.sourceFile = request.maildir ? MaildirName(s.Maildir) : s.SourceFile;
  request.indexFile = s.IndexFile;
  for (int i = 1; i <= s.ItemCount && i < static_cast<int>(s.ItemMark.size()); ++i)
    request.items.push_back(
        {s.ItemOffset[static_cast<size_t>(i)], s.ItemMark[static_cast<size_t>(i)]});
  if (request.type == SourceType::Series) {
    request.series = {s.SeriesDir, s.SeriesMode, s.SeriesRoot, s.SeriesExt, {}};
    for (int i = 1; i <= s.ItemCount && i < static_cast<int>(s.SeriesFiles.size()); ++i)
      request.series.members.push_back(s.SeriesFiles[static_cast<size_t>(i)].name);
  }
  // With its drive and directory: the rewrite finds the target's index beside it.
  if (JoinsTarget(action)) request.joinTarget = program.files.FullName(s.OutputFile);
  return request;
}

void TakeOver(Program& program, const RewriteResult& result, const std::string& oldSource) {
  State& s = program.state;
  s.ResetItemTables();
  if (result.seriesJoined) {
    s.SeriesActive = 0;
    s.SeriesMode = SeriesMode::None;
    s.SetSourceType(SourceType::NewsMail);
  }
  SplitFileSpec(program, oldSource);
  s.SourceFile = result.SourceFile;
  s.IndexFile = result.IndexFile;
  s.FileSpec = result.FileSpec;
}

// The marks were written into an index read anew: not the items the user confirmed for.
RewriteResult RefusedAfterReadingAnew(const State& s) {
  RewriteResult result;
  result.outcome = RewriteOutcome::Refused;
  result.message = "The items were read anew: nothing rewritten";
  result.SourceFile = s.SourceFile;
  result.IndexFile = s.IndexFile;
  return result;
}

}  // namespace

RewriteResult RewriteFromList(Program& program, ListAction action) {
  State& s = program.state;
  // The old index holds the marks, should the rewrite put it back.
  if (s.IndexLoaded || !s.UnwrittenIndex.name.empty()) {
    const int readings = s.IndexReadings;
    FlushMarksFollowingIndex(program);
    if (s.IndexReadings != readings) return RefusedAfterReadingAnew(s);
  }
  // The path splitter describes what the rewrite was of again: a Maildir lies in its parent.
  const std::string oldSource = s.Maildir.empty() ? s.SourceFile : MaildirName(s.Maildir);
  RewriteRequest request = RequestOf(program, action);
  RewriteResult result;
  {
    LongWork work(program);
    request.progress = work.Reporter();
    result = RunRewrite(program.files, request);
  }
  // An unfinished rewrite is finished by the next opening, from the directory.
  if (result.outcome == RewriteOutcome::Done || result.outcome == RewriteOutcome::Unfinished)
    TakeOver(program, result, oldSource);
  return result;
}

}  // namespace tolvar
