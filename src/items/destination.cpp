/*
 * Collects the pieces and index records a file is to receive; no bytes are copied until Write
 * runs. Positions and record numbers come from the running totals, so the order of the calls is
 * the order in the file.
 */
#include "items/destination.h"

#include "items/rewrite_text.h"
#include "mailfile/index_format.h"

namespace tolvar {

void Destination::Lead(std::string text) {
  added_ += static_cast<int64_t>(text.size());
  pieces_.push_back({-1, 0, 0, std::move(text)});
}

void Destination::AddItem(const SourceItem& item, std::string text) {
  // Records count bytes from 1: behind 1000 bytes the item gets position 1001. This is taken
  // before AddBytes moves the end on.
  const int64_t position = Next() + 1;
  if (position > kMaxIndexedPosition) tooFar_ = true;
  ++records_;
  ++newRecords_;
  recordLines_ += MovedLineA(item.lineA, position, item.mark) + "\r\n" +
                  MovedLineB(item.lineB, records_) + "\r\n";
  AddBytes(item.file, item.start, item.end);
  added_ += static_cast<int64_t>(text.size());
  // AddBytes has just added or lengthened the last piece, so the text lands right behind this
  // item. If not empty, it also keeps the next item from being merged into the piece.
  pieces_.back().text = std::move(text);
}

void Destination::AddBytes(int file, int64_t start, int64_t end) {
  added_ += end - start;
  // Items that follow each other in their file go out in one copy.
  if (!pieces_.empty()) {
    Piece& last = pieces_.back();
    if (last.file == file && last.end == start && last.text.empty()) {
      last.end = end;
      return;
    }
  }
  pieces_.push_back({file, start, end, {}});
}

void Destination::AddRecords(const std::string& records, int count) {
  recordLines_ += records;
  records_ += count;
  newRecords_ += count;
}

bool Destination::Write(File& to, SourceFiles& sources, RangeCopier& copier) const {
  for (const Piece& piece : pieces_) {
    // A piece from Lead has an empty range and file -1, so no source is asked for.
    if (piece.end > piece.start) {
      File* from = sources.Get(piece.file);
      if (!from || !copier.Copy(*from, piece.start, piece.end, to)) return false;
    }
    if (!piece.text.empty() && !to.WriteAll(piece.text)) return false;
  }
  return true;
}

}  // namespace tolvar
