/*
 * Runs the lines of a byte range through an ItemSplitter, whose itemDone hook turns each finished
 * item into two record lines with no mark set.
 */
#include "mailfile/range_records.h"

#include "mailfile/index_format.h"
#include "platform/line_reader.h"

namespace tolvar {

std::optional<RangeRecords> SplitRange(File& file, int64_t start, int64_t end, SplitType type,
                                       int firstItem, int64_t shift, int lastItem) {
  RangeRecords out;
  ItemSplitter::Hooks hooks;
  hooks.useSeparator = [] { return false; };
  hooks.itemDone = [&out, lastItem](const SplitItem& item, const RememberedHeaders& headers) {
    // Later items only set `cut`; splitting goes on, so `lines` still counts the whole range.
    if (item.number > lastItem) {
      out.cut = true;
      return;
    }
    if (item.position > kMaxIndexedPosition) out.tooFar = true;
    out.records += RecordLine1(item.position, ItemMark::None, headers) + "\r\n" +
                   RecordLine2(item.number, item.lineCount, headers) + "\r\n";
    ++out.count;
  };
  ItemSplitter splitter(type, std::string(), hooks, firstItem, start + shift + 1);
  if (!file.Seek(start)) return std::nullopt;
  LineReader reader(file);
  std::string_view line;
  // Only a line's start is tested against `end`, so a line that begins before it is read whole.
  while (reader.Position() < end && reader.NextView(line)) {
    ++out.lines;
    splitter.Line(line, reader.Position() + shift);
  }
  if (reader.Failed()) return std::nullopt;
  splitter.EndOfFile();
  return out;
}

}  // namespace tolvar
