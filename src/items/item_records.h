// The index records the item list shows: those of the index the tables follow, as it was
// loaded or written (or is still to be written), never the file on the disk, which another
// copy of the program may have changed so that its records are other messages'; or, where
// there is no index (a file series, a Mailfile beyond the index's positions), made from the
// item's own lines.
#pragma once

#include <optional>
#include <string>

#include "program/program.h"

namespace tolvar {

struct RecordLines {
  std::string a, b;  // record lines 1 and 2, 80 characters each
};

class ItemRecords {
 public:
  explicit ItemRecords(const Program& program) : program_(program) {}

  // The record of item `item` (1..ItemCount).
  RecordLines Of(int item) const;

 private:
  std::optional<RecordLines> FromLoadedIndex(int item) const;
  RecordLines FromItemLines(int item) const;

  const Program& program_;
};

}  // namespace tolvar
