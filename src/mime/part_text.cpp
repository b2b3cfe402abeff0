#include "mime/part_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/byte_search.h"
#include "text/byte_words.h"
#include "text/cp437.h"

namespace tolvar {
namespace {

// A file name on one line of the screen: controls (C0, DEL and C1 as UTF-8) become "?", bytes
// that are no UTF-8 U+FFFD.
std::string ShownName(std::string_view name) {
  std::string shown;
  for (size_t pos = 0; pos < name.size();) {
    const char32_t ch = DecodeChar(name, pos, TextEncoding::kUtf8);
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) {
      shown += '?';
    } else {
      AppendUtf8(shown, ch);
    }
  }
  return shown;
}

// Where the run of ASCII bytes that begins at `pos` ends, eight bytes looked at a step.
size_t AsciiRunEnd(std::string_view bytes, size_t pos) {
  for (; pos + 8 <= bytes.size(); pos += 8) {
    const int ascii = FirstMarkedByte(HighBytes(WordAt(bytes.data() + pos)));
    if (ascii < 8) return pos + static_cast<size_t>(ascii);
  }
  while (pos < bytes.size() && static_cast<unsigned char>(bytes[pos]) < 0x80) ++pos;
  return pos;
}

// The UTF-8 of each byte in a charset of one byte a character (every one in the Basic
// Multilingual Plane: three bytes at most).
struct ByteForms {
  std::array<std::array<char, 3>, 256> form{};
  std::array<uint8_t, 256> length{};
};

ByteForms FormsIn(TextEncoding encoding) {
  ByteForms forms;
  for (unsigned byte = 0; byte < 256; ++byte) {
    const char one = static_cast<char>(byte);
    size_t pos = 0;
    std::string utf8;
    AppendUtf8(utf8, DecodeChar(std::string_view(&one, 1), pos, encoding));
    std::memcpy(forms.form[byte].data(), utf8.data(), utf8.size());
    forms.length[byte] = static_cast<uint8_t>(utf8.size());
  }
  return forms;
}

// The block of 64 bytes at `in` written at `out` in UTF-8, and `out` moved past it. The block
// is copied whole, and again from after each byte above 127 on, once its UTF-8 is written: a
// copy of fixed length for each, and no branch on the ASCII between them. It reads and writes
// up to 64 bytes beyond the block.
void ConvertBlock(const char* in, char*& out, const ByteForms& forms) {
  uint64_t high = HighByteBits(in);
  std::memcpy(out, in, kByteBlock);
  size_t done = 0;  // the bytes of the block written
  for (; high != 0; high &= high - 1) {
    const auto at = static_cast<size_t>(std::countr_zero(high));
    out += at - done;
    const auto byte = static_cast<unsigned char>(in[at]);
    std::memcpy(out, forms.form[byte].data(), 3);
    out += forms.length[byte];
    done = at + 1;
    std::memcpy(out, in + done, kByteBlock);
  }
  out += kByteBlock - done;
}

// `bytes` of a charset of one byte a character in UTF-8, a piece at a time on the stack.
std::string SingleByteText(std::string_view bytes, const ByteForms& forms) {
  constexpr size_t kPiece = 4096;
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 8);
  char piece[kPiece * 3 + 2 * kByteBlock];
  for (size_t start = 0; start < bytes.size(); start += kPiece) {
    const std::string_view chunk = bytes.substr(start, kPiece);
    const char* in = chunk.data();
    const char* const end = chunk.data() + chunk.size();
    // A block is read up to 64 bytes beyond it: only where the bytes go on so far.
    const char* const blocksEnd = bytes.data() + bytes.size() >= end + kByteBlock
                                      ? end
                                      : end - std::min(chunk.size(), kByteBlock);
    char* out = piece;
    for (; blocksEnd - in >= static_cast<ptrdiff_t>(kByteBlock); in += kByteBlock)
      ConvertBlock(in, out, forms);
    for (; in < end; ++in) {
      const auto byte = static_cast<unsigned char>(*in);
      std::memcpy(out, forms.form[byte].data(), 3);
      out += forms.length[byte];
    }
    text.append(piece, static_cast<size_t>(out - piece));
  }
  return text;
}

}  // namespace

std::string TextInEncoding(std::string_view bytes, TextEncoding encoding) {
  // ASCII is the same in every charset that keeps it, and its controls (tabs above all) stay
  // controls for the screen to show as it shows them in any text.
  static const std::array<ByteForms, 3> kForms = {FormsIn(TextEncoding::kCp437),
                                                  FormsIn(TextEncoding::kLatin1),
                                                  FormsIn(TextEncoding::kLatin9)};
  switch (encoding.kind()) {
    case TextEncoding::Kind::kCp437:
      return SingleByteText(bytes, kForms[0]);
    case TextEncoding::Kind::kLatin1:
      return SingleByteText(bytes, kForms[1]);
    case TextEncoding::Kind::kLatin9:
      return SingleByteText(bytes, kForms[2]);
    case TextEncoding::Kind::kByteTable:
      if (encoding.AsciiCompatible()) return SingleByteText(bytes, FormsIn(encoding));
      return Utf8Text(bytes, encoding);
    case TextEncoding::Kind::kMultiByte:
      return Utf8Text(bytes, encoding);
    case TextEncoding::Kind::kUtf8:
      break;
  }
  if (IsUtf8(bytes)) return std::string(bytes);
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 8);
  for (size_t pos = 0; pos < bytes.size();) {
    const size_t start = pos;
    pos = AsciiRunEnd(bytes, pos);
    text.append(bytes.substr(start, pos - start));
    if (pos < bytes.size()) AppendUtf8(text, DecodeChar(bytes, pos, encoding));
  }
  return text;
}

std::string TextInCharset(std::string_view bytes, std::string_view charset,
                          const Charsets& charsets, TextEncoding undeclared) {
  if (const std::optional<TextEncoding> known = charsets.Named(charset))
    return TextInEncoding(bytes, *known);
  return TextInEncoding(bytes, IsUtf8(bytes) ? TextEncoding::kUtf8 : undeclared);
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

std::string PartLine(const MimePart& part, std::optional<uint64_t> size) {
  std::string line = "[-- " + part.number + ": " + part.type;
  if (!part.fileName.empty()) line += "  " + ShownName(part.fileName);
  if (size) line += "  " + GroupedCount(*size) + " bytes";
  return line + " --]";
}

}  // namespace tolvar
