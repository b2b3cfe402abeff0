/*
 * Plans a file as a list of pieces first, then writes it in one pass. Lead, AddItem and AddBytes
 * queue pieces in output order and keep `added_` in step, so each new record's position follows
 * from the sizes queued before it. Write later replays the same list, and fails if a piece's size
 * differs from its plan.
 */
#include "rewrite/destination.h"

#include "mailfile/index_format.h"
#include "rewrite/rewrite_text.h"

namespace tolvar {

void Destination::Lead(std::string text) {
  added_ += static_cast<int64_t>(text.size());
  const auto size = static_cast<int64_t>(text.size());
  pieces_.push_back({-1, 0, 0, std::move(text), {}, false, size});
}

void Destination::AddItem(const SourceItem& item, const ItemDressing& dressing, int64_t size) {
  // Index positions count from 1: with 500 bytes already planned, the item gets 501.
  const int64_t position = Next() + 1;
  if (position > kMaxIndexedPosition) tooFar_ = true;
  ++records_;
  ++newRecords_;
  recordLines_ += MovedLineA(item.lineA, position, item.mark) + "\r\n" +
                  MovedLineB(item.lineB, records_) + "\r\n";
  const int64_t end = item.end - dressing.cutEnd;
  // An item with nothing before it and no quoting can join the previous range. AddBytes counts its
  // range and leaves its piece last, so only the closing text is added here.
  if (dressing.before.empty() && !dressing.quoteFrom) {
    AddBytes(item.file, item.start, end);
    added_ += static_cast<int64_t>(dressing.after.size());
    pieces_.back().text = dressing.after;
    pieces_.back().size += static_cast<int64_t>(dressing.after.size());
    return;
  }
  added_ += size;
  pieces_.push_back(
      {item.file, item.start, end, dressing.after, dressing.before, dressing.quoteFrom, size});
}

void Destination::AddBytes(int file, int64_t start, int64_t end) {
  added_ += end - start;
  // Items that follow each other in their file go out in one copy.
  if (!pieces_.empty()) {
    Piece& last = pieces_.back();
    // Closing text ends a range, since bytes merged after it would be written before it.
    if (last.file == file && last.end == start && last.text.empty() && !last.quoteFrom) {
      last.end = end;
      last.size += end - start;
      return;
    }
  }
  pieces_.push_back({file, start, end, {}, {}, false, end - start});
}

void Destination::AddRecords(const std::string& records, int count) {
  recordLines_ += records;
  records_ += count;
  newRecords_ += count;
}

int64_t Destination::UnchangedPrefix() const {
  int64_t at = base_;
  for (const Piece& piece : pieces_) {
    // With base 0, ranges 0-500 and 700-900 of file 0 give 500: the gap moves everything after it.
    if (piece.file != 0 || piece.start != at || !piece.before.empty() || piece.quoteFrom ||
        !piece.text.empty())
      break;
    at = piece.end;
  }
  return at;
}

bool Destination::Write(File& to, SourceFiles& sources, RangeCopier& copier, int64_t skip) const {
  int64_t at = base_;
  for (const Piece& piece : pieces_) {
    at += piece.size;
    if (at <= skip) continue;  // a piece of the unchanged front
    // A piece that comes out at another size than planned would move every record after it.
    const int64_t before = to.Size();
    if (!piece.before.empty() && !to.WriteAll(piece.before)) return false;
    if (piece.end > piece.start) {
      File* from = sources.Get(piece.file);
      if (!from) return false;
      const bool copied = piece.quoteFrom ? copier.CopyQuoted(*from, piece.start, piece.end, to)
                                          : copier.Copy(*from, piece.start, piece.end, to);
      if (!copied) return false;
    }
    if (!piece.text.empty() && !to.WriteAll(piece.text)) return false;
    if (before >= 0 && to.Size() != before + piece.size) return false;
  }
  return true;
}

}  // namespace tolvar
