#include "platform/quoted_printable.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/byte_search.h"

namespace tolvar {
namespace {

// The value of each byte as a hex digit of either case, -1 for any other: looked up, as an
// escape is decoded every few bytes of a text in most charsets.
constexpr std::array<int8_t, 256> kHexValues = [] {
  std::array<int8_t, 256> values{};
  values.fill(-1);
  for (int i = 0; i < 10; ++i) values['0' + i] = static_cast<int8_t>(i);
  for (int i = 0; i < 6; ++i) {
    values['A' + i] = static_cast<int8_t>(10 + i);
    values['a' + i] = static_cast<int8_t>(10 + i);
  }
  return values;
}();

int HexValue(char c) { return kHexValues[static_cast<unsigned char>(c)]; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Whether `at`, just after an "=", holds only blanks up to a line end or the end of the text
// (a lone CR counts there): a soft line break. Moves `at` past it when so.
bool SkipSoftBreak(const char*& at, const char* end) {
  const char* pos = at;
  while (pos < end && IsBlank(*pos)) ++pos;
  if (pos < end && *pos == '\r') ++pos;
  if (pos < end && *pos != '\n') return false;
  at = pos < end ? pos + 1 : end;
  return true;
}

// The blanks that end the line written since `lineStart` (not counting those decoded) taken
// off `out`, and so the CR of its line end when `crlf`.
void EndLine(char*& out, const char* lineStart, bool crlf) {
  if (crlf) --out;
  while (out > lineStart && IsBlank(out[-1])) --out;
  if (crlf) *out++ = '\r';
}

// The `count` bytes at `in` copied to `out`; a short run as one move of 32 bytes, which may
// write past it: the decoded text is never ahead of the encoded one, so that stays within it.
void CopyRun(char* out, const char* in, size_t count, const char* end) {
  if (count <= 32 && end - in >= 32) {
    std::memcpy(out, in, 32);
  } else {
    std::memcpy(out, in, count);
  }
}

}  // namespace

std::string DecodeQuotedPrintable(std::string_view encoded) {
  std::string decoded(encoded.size(), '\0');
  const char* const in = encoded.data();
  const char* const end = in + encoded.size();
  char* const first = decoded.data();
  char* out = first;
  const char* lineStart = out;  // where the blanks that may be taken off begin
  // "=" and LF are the only bytes that change anything.
  ByteSearch events(encoded, '=', '\n');
  for (size_t pos = 0; pos < encoded.size();) {
    const size_t event = events.Next(pos);
    CopyRun(out, in + pos, event - pos, end);
    out += event - pos;
    if (event == encoded.size()) break;
    pos = event + 1;
    if (in[event] == '\n') {
      EndLine(out, lineStart, out > lineStart && out[-1] == '\r');
      *out++ = '\n';
      lineStart = out;
      continue;
    }
    const bool room = encoded.size() - pos >= 2;
    const int high = room ? HexValue(in[pos]) : -1;
    const int low = room ? HexValue(in[pos + 1]) : -1;
    const char* after = in + pos;
    if ((high | low) >= 0) {
      *out++ = static_cast<char>(high * 16 + low);
      pos += 2;
      lineStart = out;
    } else if (SkipSoftBreak(after, end)) {
      pos = static_cast<size_t>(after - in);
      lineStart = out;
    } else {
      *out++ = '=';
    }
  }
  // The last line, without a line end, loses its blanks and a CR that ends it.
  if (out > lineStart && out[-1] == '\r') --out;
  EndLine(out, lineStart, false);
  decoded.resize(static_cast<size_t>(out - first));
  return decoded;
}

}  // namespace tolvar
