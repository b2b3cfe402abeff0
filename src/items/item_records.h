// The index records the item list shows, read one item at a time so that a page costs a
// few reads whatever the size of the Mailfile: from the index file, kept open while the
// list is shown; from the index a pass could not write yet; or, where there is no index (a
// file series, a Mailfile beyond the index's positions), made from the item's own lines.
#pragma once

#include <optional>
#include <string>

#include "platform/file.h"
#include "program/program.h"

namespace tolvar {

struct RecordLines {
  std::string a, b;  // record lines 1 and 2, 80 characters each
};

class ItemRecords {
 public:
  explicit ItemRecords(const Program& program) : program_(program) { Reopen(); }

  // The index as it is on the disk now (after a rewrite that may have replaced it).
  void Reopen();

  // The record of item `item` (1..ItemCount).
  RecordLines Of(int item);

 private:
  std::optional<RecordLines> FromIndexFile(int item);
  std::optional<RecordLines> FromUnwrittenIndex(int item) const;
  RecordLines FromItemLines(int item) const;

  const Program& program_;
  File index_;
};

}  // namespace tolvar
