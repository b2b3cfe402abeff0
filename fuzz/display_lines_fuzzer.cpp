// Display lines of any item text, cut or wrapped at any width: a file line given in parts, as
// the line reader gives one longer than its buffer, shows as it would whole.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz_check.h"
#include "reader/display_lines.h"
#include "support/table_lines.h"
#include "text/shown_text.h"

using namespace tolvar;

namespace {

// Parts of at least this size keep a header's name and a "." line whole, as the reader's do.
constexpr size_t kShortestPart = 12;

// The item's file lines are the text's pieces between NUL bytes (line feeds stay in them, as a
// replacement may put them there); lines of `partSize` or more come in parts of that size.
std::vector<std::string> Show(const DisplayRules& rules, std::string_view text, size_t partSize) {
  DisplayLines display(rules, 1 << 20);
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\0', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    size_t pos = 0;
    while (partSize > 0 && line.size() - pos >= partSize) {
      display.Add(line.substr(pos, partSize), true);
      pos += partSize;
    }
    display.Add(line.substr(pos));
    start = end + 1;
  }
  display.Finish();
  return testing::LinesOf(display.Lines());
}

// A line cut from the text fills at most the width (a tab reaching beyond it ends at it),
// unless it is one character (and its marks) wider than the whole width; a header line kept whole
// when wrapping keeps a bounded number of bytes.
bool Fits(const DisplayRules& rules, const std::string& line) {
  const size_t width = static_cast<size_t>(rules.width);
  if (rules.wrap && line.size() <= kHeaderLineBytesPerColumn * width) return true;
  if (FitBytes(line, rules.encoding, width) == line.size()) return true;
  // One character, with the marks that go over it.
  size_t pos = 0;
  if (!line.empty()) DecodeChar(line, pos, rules.encoding);
  const std::string_view marks = std::string_view(line).substr(pos);
  return FitBytes(marks, rules.encoding, 0) == marks.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  DisplayRules rules;
  rules.width = input.ConsumeIntegralInRange(1, 80);
  rules.wrap = input.ConsumeBool();
  rules.textSource = input.ConsumeBool();
  rules.encoding = input.ConsumeBool() ? TextEncoding::kUtf8 : TextEncoding::kCp437;
  const size_t partSize = input.ConsumeIntegralInRange<size_t>(kShortestPart, 300);
  const std::string text = input.ConsumeRemainingBytesAsString();

  const std::vector<std::string> whole = Show(rules, text, 0);
  for (const std::string& line : whole) FUZZ_CHECK(Fits(rules, line));
  FUZZ_CHECK(Show(rules, text, partSize) == whole);
  return 0;
}
