#include "rewrite/item_dressing.h"

#include "mailfile/postmark.h"
#include "platform/line_reader.h"
#include "rewrite/item_bytes.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

// More header lines than any message has: the rest is not read for a postmark.
constexpr int kHeadLines = 1000;

// How the message ends once the bytes cut off it are gone.
struct MessageEnd {
  bool lines = false;  // it has a line at all
  std::string ending;  // its last line's end ("" for none)
  bool empty = false;  // its last line is empty
};

// The end an mbox message needs: its last line ended, then one empty line, which parts it
// from the next message's postmark; `newline` is the line end it uses.
std::string EmptyLineAfter(const MessageEnd& end, const std::string& newline) {
  if (!end.lines) return newline;
  if (end.ending.empty()) return newline + newline;
  return end.empty ? std::string() : newline;
}

// The line end the message's own lines use.
std::string NewlineOf(const ItemEnd& end, const ItemHead& head) {
  if (!end.lastEnding.empty()) return end.lastEnding;
  if (!end.earlierEnding.empty()) return end.earlierEnding;
  return head.firstEnding.empty() ? std::string("\n") : head.firstEnding;
}

ItemDressing MboxDressing(SplitType from, const ItemEnd& end, const ItemHead& head,
                          std::string_view fallbackDate) {
  ItemDressing dressing;
  const std::string newline = NewlineOf(end, head);
  MessageEnd message{end.lines > 0, end.lastEnding, end.lastEmpty};
  if (!head.postmark) {
    dressing.before = PostmarkFor(head.from, head.date, fallbackDate) +
                      (head.firstEnding.empty() ? newline : head.firstEnding);
    dressing.quoteFrom = true;
    // The "." line ends an item of a News/Mail folder; in an mbox it would be body text.
    if (from == SplitType::NewsMail && end.lastIsDot) {
      dressing.cutEnd = end.lastLineBytes;
      message = {end.lines > 1, end.earlierEnding, end.earlierEmpty};
    }
  }
  dressing.after = EmptyLineAfter(message, newline);
  return dressing;
}

// Poor-format mail and a series become News/Mail in their own new Mailfile and in a News/Mail
// target; an mbox stays an mbox in its own.
bool GetsDotLine(SplitType from, ItemGoes goes) {
  if (goes == ItemGoes::OwnMailfile) return from == SplitType::Fuzzy || from == SplitType::Series;
  return goes == ItemGoes::OtherTarget && from != SplitType::NewsMail;
}

ItemHead ReadHead(File& file, int64_t start, int64_t end) {
  ItemHead head;
  if (!file.Seek(start)) return head;
  LineReader reader(file);
  std::string_view line, ending;
  for (int n = 0; n < kHeadLines && reader.Position() < end && reader.NextView(line, &ending);
       ++n) {
    if (n == 0) {
      head.postmark = IsPostmarkLine(line);
      head.firstEnding = ending;
    }
    if (line.empty()) break;
    if (head.from.empty() && StartsWithNoCase(line, "From:")) head.from = line;
    if (head.date.empty() && StartsWithNoCase(line, "Date:")) head.date = line;
  }
  return head;
}

}  // namespace

ItemDressing DressingOf(SplitType from, ItemGoes goes, const ItemEnd& end, const ItemHead& head,
                        std::string_view fallbackDate) {
  if (goes == ItemGoes::MboxTarget) return MboxDressing(from, end, head, fallbackDate);
  ItemDressing dressing;
  if (GetsDotLine(from, goes)) dressing.after = DotLineAfter(end);
  return dressing;
}

std::optional<ItemDressing> ReadDressing(File& file, int64_t start, int64_t end, SplitType from,
                                         ItemGoes goes, std::string_view fallbackDate) {
  // What needs nothing is not read.
  if (goes != ItemGoes::MboxTarget && !GetsDotLine(from, goes)) return ItemDressing{};
  const std::optional<ItemEnd> itemEnd = ReadItemEndOf(file, start, end);
  if (!itemEnd) return std::nullopt;
  ItemHead head;
  if (goes == ItemGoes::MboxTarget) head = ReadHead(file, start, end);
  return DressingOf(from, goes, *itemEnd, head, fallbackDate);
}

std::optional<int64_t> DressedSize(File& file, int64_t start, int64_t end,
                                   const ItemDressing& dressing) {
  const int64_t bodyEnd = end - dressing.cutEnd;
  std::optional<int64_t> body = bodyEnd - start;
  if (dressing.quoteFrom) body = QuotedSize(file, start, bodyEnd);
  if (!body) return std::nullopt;
  return static_cast<int64_t>(dressing.before.size() + dressing.after.size()) + *body;
}

}  // namespace tolvar
