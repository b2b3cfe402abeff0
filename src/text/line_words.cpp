/*
 * Writes names as single words and reads them back, and splits text into lines and words. An
 * escaped name holds no blank, CR or LF, so it passes whole through CrLfLines and Words. Both
 * splitters return views into the caller's text, which must outlive them.
 */
#include "text/line_words.h"

#include <algorithm>

namespace tolvar {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool KeptAsItIs(unsigned char byte) { return byte > ' ' && byte < 0x7F && byte != '%'; }

// Lower-case digits give -1, so "%0a" is refused; the bound of 16 leaves out the array's closing
// NUL.
int HexValue(char digit) {
  const char* at = std::find(kHexDigits, kHexDigits + 16, digit);
  return at == kHexDigits + 16 ? -1 : static_cast<int>(at - kHexDigits);
}

}  // namespace

std::string EscapedName(std::string_view name) {
  std::string escaped;
  escaped.reserve(name.size());
  for (const char c : name) {
    // Unsigned, so that the shift below stays within the digits: 0xE9 gives 14 and 9, "%E9".
    const auto byte = static_cast<unsigned char>(c);
    if (KeptAsItIs(byte)) {
      escaped += c;
    } else {
      escaped += '%';
      escaped += kHexDigits[byte >> 4];
      escaped += kHexDigits[byte & 15];
    }
  }
  return escaped;
}

std::optional<std::string> UnescapedName(std::string_view escaped) {
  std::string name;
  for (size_t at = 0; at < escaped.size(); ++at) {
    const auto byte = static_cast<unsigned char>(escaped[at]);
    if (byte != '%') {
      if (!KeptAsItIs(byte)) return std::nullopt;
      name += escaped[at];
      continue;
    }
    if (escaped.size() - at < 3) return std::nullopt;
    const int high = HexValue(escaped[at + 1]), low = HexValue(escaped[at + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // "%25" gives 2 * 16 + 5 = 37, a "%", and passes; "%41" gives "A" and is refused below.
    const auto decoded = static_cast<unsigned char>(high * 16 + low);
    // Only what must be escaped is: any other form would not read back as it was written.
    if (KeptAsItIs(decoded)) return std::nullopt;
    name += static_cast<char>(decoded);
    // The loop's own step passes the third character.
    at += 2;
  }
  return name;
}

std::vector<std::string_view> CrLfLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t end; (end = text.find("\r\n")) != std::string_view::npos;) {
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return lines;
}

std::string CrLfLine(std::string_view text) { return std::string(text) + "\r\n"; }

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  for (size_t blank; (blank = line.find(' ')) != std::string_view::npos;) {
    words.push_back(line.substr(0, blank));
    line.remove_prefix(blank + 1);
  }
  // What follows the last blank is a word even when empty, so an empty line gives one empty word.
  words.push_back(line);
  return words;
}

}  // namespace tolvar
