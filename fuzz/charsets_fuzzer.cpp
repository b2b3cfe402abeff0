// Any bytes in a charset of the host's converter: each read gives one character and moves
// on within the text, a cut by columns ends where a character ends, and reading a text the
// decoder read before, or another at the same place, gives what a fresh decoder gives.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/charsets.h"
#include "text/shown_text.h"

using namespace tolvar;

namespace {

constexpr std::array<std::string_view, 8> kCharsets = {
    "KOI8-R", "ISO-8859-2", "Shift_JIS", "EUC-JP", "ISO-2022-JP", "GB18030", "Big5", "UTF-16LE"};

// Each character's first byte, as DecodeChar finds them from the text's start.
std::vector<size_t> CharacterStarts(std::string_view text, TextEncoding encoding) {
  std::vector<size_t> starts;
  for (size_t pos = 0; pos < text.size();) {
    starts.push_back(pos);
    const size_t before = pos;
    DecodeChar(text, pos, encoding);
    FUZZ_CHECK(pos > before && pos <= text.size());
  }
  return starts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Charsets charsets;
  FuzzedDataProvider input(data, size);
  const std::string_view name =
      kCharsets[input.ConsumeIntegralInRange<size_t>(0, kCharsets.size() - 1)];
  const size_t columns = input.ConsumeIntegralInRange<size_t>(0, 100);
  std::string text = input.ConsumeRemainingBytesAsString();
  const std::optional<TextEncoding> encoding = charsets.Named(name);
  if (!encoding) return 0;

  const std::vector<size_t> starts = CharacterStarts(text, *encoding);
  const ColumnFit fit = FitColumns(text, *encoding, columns);
  FUZZ_CHECK(fit.bytes == text.size() ||
             std::binary_search(starts.begin(), starts.end(), fit.bytes));
  const std::u32string chars = DecodeText(text, *encoding);
  FUZZ_CHECK(chars.size() == starts.size());
  // The same place, other bytes: read afresh.
  const Charsets fresh;
  for (char& c : text) c = static_cast<char>(c ^ 0x5A);
  FUZZ_CHECK(DecodeText(text, *encoding) == DecodeText(text, *fresh.Named(name)));
  return 0;
}
