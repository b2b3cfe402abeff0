// What a rewrite copies from: the items of a Mailfile as its index records them, checked
// against the Mailfile as it is now (and the mail that arrived since it was indexed), or the
// members of a file series.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/file.h"
#include "platform/safe_writing.h"
#include "rewrite/rewrite.h"
#include "state/state.h"

namespace tolvar {

// An item to copy: where its bytes lie and its index record as it was.
struct SourceItem {
  int file = 0;                // which of the source files holds it
  int64_t start = 0, end = 0;  // 0-based byte range
  ItemMark mark = ItemMark::None;
  std::string lineA, lineB;  // its record lines, 80 characters each
};

// The files a rewrite reads: the Mailfile (opened and locked by the caller), or the members
// of a series, opened one at a time as they are needed.
class SourceFiles {
 public:
  explicit SourceFiles(File& mailfile) : mailfile_(&mailfile) {}
  SourceFiles(const DosFiles& files, std::vector<std::string> names)
      : files_(&files), names_(std::move(names)) {}
  // nullptr when the file cannot be opened.
  File* Get(int file);

 private:
  File* mailfile_ = nullptr;
  const DosFiles* files_ = nullptr;
  std::vector<std::string> names_;
  int openIndex_ = -1;
  File open_;
};

struct SourceContent {
  std::vector<SourceItem> items;
  // Mail that arrived after the Mailfile was indexed, and the items beyond the tables before
  // it: bytes [tailStart, tailEnd).
  int64_t tailStart = 0, tailEnd = 0;
  bool itemsLeftOut = false;  // the bytes begin with items beyond the tables
  // The old index as the list's marks make it, to be put back should the rewrite fail after
  // the new index took its name.
  IndexToWrite oldIndex;
  // Series: each member's name and what it was when read; a member is removed afterwards
  // only when it is still the same.
  std::vector<std::string> members;
  std::vector<FileStamp> stamps;
};

// The items of the Mailfile, open in `mailfile` (its resolved name `mailfileName`). Refused
// (the message returned) when the index cannot be read, does not hold the list's items, or
// the Mailfile shrank or changed in its indexed part.
std::optional<std::string> LoadMailfileItems(const DosFiles& files, const RewriteRequest& request,
                                             const std::string& mailfileName, File& mailfile,
                                             SourceContent& content);
// The members of the series, each one item; refused when one cannot be read.
std::optional<std::string> LoadSeriesItems(const DosFiles& files, const RewriteRequest& request,
                                           SourceContent& content);

}  // namespace tolvar
