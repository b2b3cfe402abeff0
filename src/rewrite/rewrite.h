// The rewrite of a Mailfile or a file series after the item list's confirmation: the items
// kept are copied into a new Mailfile and/or appended to a join target, with fresh index
// records, and the new files take the old names only when complete and on the disk. Values in,
// result out: the caller flushes the marks first and applies the result to the program state.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"
#include "platform/file.h"
#include "state/state.h"

namespace tolvar {

// One item as the list holds it.
struct RewriteItem {
  int64_t offset = 1;  // ItemOffset: 1-based byte position of its first line
  ItemMark mark = ItemMark::None;
};

// A file series: each item is one whole member file.
struct RewriteSeries {
  std::string directory;  // SeriesDir, with its trailing backslash
  SeriesMode mode = SeriesMode::AllFiles;
  std::string root, extension;       // SeriesRoot, SeriesExt
  std::vector<std::string> members;  // the members' names in item order (SeriesFiles)
};

struct RewriteRequest {
  ListAction listAction = ListAction::None;
  SourceType type = SourceType::NewsMail;  // NewsMail, Fuzzy or Series
  // How the Mailfile's items were found (MailfileSplit): an mbox keeps its messages as they are.
  SplitType split = SplitType::NewsMail;
  std::string sourceFile;          // the Mailfile's full DOS name (not used for a series)
  std::string indexFile;           // its index; for a series the index name it had, if any
  std::vector<RewriteItem> items;  // items 1..ItemCount in order
  RewriteSeries series;            // for a series
  // A Maildir (its type Series): `series` holds its directory and its members ("cur\NAME"),
  // and `sourceFile` its name.
  bool maildir = false;
  std::string joinTarget;  // OutputFile, for the joins: a full DOS name
  // The date in the "M_ddmmyy.N" name of a series made one Mailfile; none: the new file's.
  std::optional<DosDateTime> nameDate;
  // The postmark date of a message joined into an mbox without a Date: line: the time of the
  // rewrite, as "Mon Jan  1 00:00:00 2024".
  std::string postmarkDate;
  ByteProgress progress;  // told of the bytes copied so far
  // Told of each step as it is reached ("locked": the files are read and locked, nothing is
  // written yet; "committed": from here on the rewrite is finished rather than undone;
  // "joining": the join's note is beside the target, nothing appended yet; "done"), so that a
  // test can act between them.
  std::function<void(std::string_view step)> atStep;
};

enum class RewriteOutcome {
  Done,     // the files are rewritten; `message` may hold a notice
  Refused,  // nothing was written: `message` says why
  Failed,   // a write failed: everything was put back as it was; `message` says so
  // A write failed after the point from which a rewrite is finished rather than undone: the
  // next opening of the Mailfile finishes it; `message` says so.
  Unfinished,
};

// What is left named on return, as the program state takes it over.
struct RewriteResult {
  RewriteOutcome outcome = RewriteOutcome::Done;
  std::string message;  // for the bottom row (without a key hint); empty when none
  std::string SourceFile;
  std::string IndexFile;
  std::string FileSpec;
  AfterRewrite next = AfterRewrite::Unchanged;  // Unchanged only when Refused or Failed
  // The series became one Mailfile (or went entirely): the source type is News/Mail now and
  // no series is active any more.
  bool seriesJoined = false;
};

RewriteResult RunRewrite(const DosFiles& files, const RewriteRequest& request);

}  // namespace tolvar
