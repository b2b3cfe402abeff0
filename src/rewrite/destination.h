// What one file written by a rewrite receives, in order: byte ranges of the source files as
// each item is dressed (the "." line of a fuzzy item; a postmark, quoting and an empty line
// for a message going into an mbox), and the index records of the items in their new places.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rewrite/item_bytes.h"
#include "rewrite/item_dressing.h"
#include "rewrite/rewrite_source.h"

namespace tolvar {

class Destination {
 public:
  // A file that holds `base` bytes and `records` index records before anything is added.
  Destination(int64_t base, int records) : base_(base), records_(records) {}

  // Text written before the first item (the line end a join target's last line lacks).
  void Lead(std::string text);
  // An item as dressed, which then takes `size` bytes (DressedSize), and its record with the
  // new position and number.
  void AddItem(const SourceItem& item, const ItemDressing& dressing, int64_t size);
  // Bytes carried over as they are (the mail that arrived meanwhile); their records come
  // apart, numbered on after the items, through AddRecords.
  void AddBytes(int file, int64_t start, int64_t end);
  void AddRecords(const std::string& records, int count);

  int64_t Base() const { return base_; }
  // Bytes the file holds once written.
  int64_t Size() const { return base_ + added_; }
  // 0-based position at which the next bytes land.
  int64_t Next() const { return Size(); }
  int Records() const { return records_; }
  const std::string& NewRecords() const { return recordLines_; }
  bool Empty() const { return added_ == 0 && newRecords_ == 0; }
  // For a new file made of the source file 0 (the Mailfile): how many of its first bytes are
  // the source's own, in their places (whole pieces), so that rewriting the source in place
  // starts after them.
  int64_t UnchangedPrefix() const;
  // An item lands beyond what the index's 8-digit position field holds.
  bool TooFar() const { return tooFar_; }

  // Writes the bytes (not the records) to the end of `to`: all of them, or those after the
  // unchanged front of `skip` bytes (UnchangedPrefix).
  bool Write(File& to, SourceFiles& sources, RangeCopier& copier, int64_t skip = 0) const;

 private:
  struct Piece {
    int file = -1;  // -1: text only
    int64_t start = 0, end = 0;
    std::string text;  // written after the range
    std::string before;
    bool quoteFrom = false;
    int64_t size = 0;  // the bytes the piece writes, as planned
  };

  int64_t base_;
  int records_;
  int64_t added_ = 0;
  int newRecords_ = 0;
  bool tooFar_ = false;
  std::vector<Piece> pieces_;
  std::string recordLines_;
};

}  // namespace tolvar
