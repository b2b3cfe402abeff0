#include "mime/part_text.h"

#include "text/cp437.h"

namespace tolvar {
namespace {

bool IsUtf8(std::string_view bytes) {
  Utf8Check check;
  check.Add(bytes);
  check.EndLine();
  return check.Valid();
}

// A file name on one line of the screen: controls (C0, DEL and C1 as UTF-8) become "?".
std::string ShownName(std::string_view name) {
  std::string shown;
  for (size_t pos = 0; pos < name.size();) {
    const size_t start = pos;
    const char32_t ch = DecodeChar(name, pos, TextEncoding::kUtf8);
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) {
      shown += '?';
    } else {
      shown.append(name.substr(start, pos - start));
    }
  }
  return shown;
}

}  // namespace

std::string TextInEncoding(std::string_view bytes, TextEncoding encoding) {
  if (encoding == TextEncoding::kUtf8 && IsUtf8(bytes)) return std::string(bytes);
  // ASCII is the same in every charset, and its controls (tabs above all) stay controls for
  // the screen to show as it shows them in any text.
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 8);
  for (size_t pos = 0; pos < bytes.size();) {
    const size_t start = pos;
    while (pos < bytes.size() && static_cast<unsigned char>(bytes[pos]) < 0x80) ++pos;
    text.append(bytes.substr(start, pos - start));
    if (pos < bytes.size()) AppendUtf8(text, DecodeChar(bytes, pos, encoding));
  }
  return text;
}

std::string TextInCharset(std::string_view bytes, std::string_view charset) {
  if (const std::optional<TextEncoding> known = EncodingOfCharset(charset))
    return TextInEncoding(bytes, *known);
  return TextInEncoding(bytes, IsUtf8(bytes) ? TextEncoding::kUtf8 : TextEncoding::kCp437);
}

std::string GroupedCount(uint64_t count) {
  const std::string digits = std::to_string(count);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string PartLine(const MimePart& part) {
  std::string line = "[-- " + part.number + ": " + part.type;
  if (!part.fileName.empty()) line += "  " + ShownName(part.fileName);
  if (!part.IsMessage()) line += "  " + GroupedCount(part.content.size()) + " bytes";
  return line + " --]";
}

}  // namespace tolvar
