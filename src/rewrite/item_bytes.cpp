/*
 * Works on byte ranges in bounded buffers, so an item's length does not decide the memory used.
 * The checks at an item's edges read only a few bytes or a growing tail. Copying and quoted
 * copying share one chunk loop, and QuotedSize runs that loop without writing to learn the size
 * beforehand.
 */
#include "rewrite/item_bytes.h"

#include <algorithm>

#include "mailfile/index_file_io.h"
#include "mailfile/postmark.h"

namespace tolvar {
namespace {

constexpr char kCtrlZ = 26;
constexpr int64_t kFirstLook = 512;
constexpr size_t kQuoteChunk = 1 << 16;

// Reads bytes [start, end) in pieces of the buffer's size, handing each to `take`; false on
// a read that comes short or fails, or when `take` says so.
template <typename Take>
bool ReadInChunks(File& from, int64_t start, int64_t end, std::vector<char>& buffer, Take&& take) {
  while (start < end) {
    const size_t want = static_cast<size_t>(std::min<int64_t>(end - start, std::ssize(buffer)));
    const int64_t got = from.ReadAt(start, buffer.data(), want);
    if (got <= 0) return false;
    if (!take(std::string_view(buffer.data(), static_cast<size_t>(got)))) return false;
    // Advances by the bytes received, so a partial read is continued, while one that gives nothing
    // ends in false.
    start += got;
  }
  return true;
}

}  // namespace

std::optional<bool> BeginsLine(File& file, int64_t position) {
  if (position == 0) return true;
  // Reads the byte before and the one at `position`. In "a\r\nb", position 2 is inside the CR LF
  // pair and gives false; position 3 gives true.
  std::optional<std::string> around = ReadBytes(file, position - 1, 2);
  if (!around || around->empty()) return std::nullopt;
  const char before = (*around)[0];
  const bool lfFollows = around->size() > 1 && (*around)[1] == '\n';
  return before == '\n' || (before == '\r' && !lfFollows);
}

std::optional<int64_t> EndBeforeCtrlZ(File& file, int64_t start, int64_t end) {
  // Steps back 512 bytes at a time. For 0-1000 with Ctrl+Z from 400 on, the first look (488-1000)
  // finds nothing else, the second finds byte 399, and 400 is returned.
  while (end > start) {
    const int64_t from = std::max(start, end - kFirstLook);
    std::optional<std::string> bytes = ReadBytes(file, from, static_cast<size_t>(end - from));
    if (!bytes || static_cast<int64_t>(bytes->size()) != end - from) return std::nullopt;
    const size_t kept = bytes->find_last_not_of(kCtrlZ);
    if (kept != std::string::npos) return from + static_cast<int64_t>(kept) + 1;
    end = from;
  }
  return end;
}

std::optional<ItemEnd> ReadItemEndOf(File& file, int64_t start, int64_t end) {
  // The tail doubles from 512 bytes until it shows three lines or reaches `start`, which ends the
  // loop for any range.
  for (int64_t look = kFirstLook;; look *= 2) {
    const int64_t from = std::max(start, end - look);
    std::optional<std::string> bytes = ReadBytes(file, from, static_cast<size_t>(end - from));
    if (!bytes || static_cast<int64_t>(bytes->size()) != end - from) return std::nullopt;
    const bool whole = from == start;
    ItemEnd itemEnd = ReadItemEnd(*bytes, whole);
    if (whole || itemEnd.lines >= 3) return itemEnd;
  }
}

bool RangeCopier::Put(std::string_view bytes, File& to) {
  if (!to.WriteAll(bytes)) return false;
  done_ += static_cast<int64_t>(bytes.size());
  if (progress_) progress_(done_, total_);
  return true;
}

bool RangeCopier::Copy(File& from, int64_t start, int64_t end, File& to) {
  return ReadInChunks(from, start, end, buffer_,
                      [&](std::string_view bytes) { return Put(bytes, to); });
}

bool RangeCopier::CopyQuoted(File& from, int64_t start, int64_t end, File& to) {
  // One quoter sees all chunks in order, as a line may be split between two; Finish gives out what
  // it still holds.
  FromQuoter quoter;
  std::string quoted;
  const bool copied = ReadInChunks(from, start, end, buffer_, [&](std::string_view bytes) {
    quoted.clear();
    quoter.Feed(bytes, quoted);
    return Put(quoted, to);
  });
  quoted.clear();
  quoter.Finish(quoted);
  return copied && Put(quoted, to);
}

std::optional<int64_t> QuotedSize(File& file, int64_t start, int64_t end) {
  std::vector<char> buffer(kQuoteChunk);
  // Must quote exactly as CopyQuoted does, although the chunks differ in size: Destination::Write
  // compares this planned size with what was written.
  FromQuoter quoter;
  std::string quoted;
  int64_t size = 0;
  const bool read = ReadInChunks(file, start, end, buffer, [&](std::string_view bytes) {
    quoted.clear();
    quoter.Feed(bytes, quoted);
    size += static_cast<int64_t>(quoted.size());
    return true;
  });
  quoted.clear();
  quoter.Finish(quoted);
  if (!read) return std::nullopt;
  return size + static_cast<int64_t>(quoted.size());
}

}  // namespace tolvar
