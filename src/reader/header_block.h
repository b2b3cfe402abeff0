// Where the header of an item ends: the lines an item begins with that are header fields.
#pragma once

#include <cstddef>
#include <string_view>

namespace tolvar {

// Follows the lines of an item from its first. The header block is the run of header fields
// ("Name: value") at the item's start, with their folded continuation lines (which begin
// with a blank or a tab) and, as the very first line, a mailbox's "From " line; the first
// other line, an empty one included, ends it.
class HeaderBlock {
 public:
  // Not open: a text without a header, whose block ends before its first line.
  explicit HeaderBlock(bool open = true) : open_(open) {}
  // The line belongs to the header block; false for it and every later line once the block
  // has ended.
  bool Add(std::string_view line) { return open_ && AddWhileOpen(line); }
  bool Open() const { return open_; }

 private:
  bool AddWhileOpen(std::string_view line);

  bool open_;
  bool first_ = true;
};

// The longest field name a header line is taken to have.
inline constexpr size_t kMaxFieldName = 64;

// "Name: value", a name of at most kMaxFieldName printable ASCII characters without blanks.
bool IsHeaderField(std::string_view line);
// A folded continuation of the header line before it: it begins with a blank or a tab.
inline bool IsFoldedLine(std::string_view line) {
  return !line.empty() && (line[0] == ' ' || line[0] == '\t');
}

}  // namespace tolvar
