/*
 * Turns bytes in a given encoding into characters, matches charset words to encodings, and checks
 * whether bytes are UTF-8. DecodeChar is the step that Utf8Text repeats: it picks a decoder by the
 * encoding's kind and moves the caller's position past what it read. Utf8SequenceLength holds the
 * rules for well-formed UTF-8, and both the decoder and Utf8Check go by it, so they agree on what
 * is malformed. Utf8Check carries a cut-off sequence from one Add to the next, and EndLine must
 * follow the last piece for such a remainder to count as malformed.
 */
#include "text/text_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "text/basic_text.h"
#include "text/cp437.h"

namespace tolvar {
namespace {

// Windows-1252 at 0x80..0x9F; 0 where it has no character.
constexpr std::array<char16_t, 32> kWindows1252High = {
    u'\u20AC', 0,         u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', 0,         u'\u017D', 0,
    0,         u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', 0,         u'\u017E', u'\u0178'};

// Where ISO-8859-15 differs from ISO-8859-1.
char32_t Latin9(unsigned char byte) {
  switch (byte) {
    case 0xA4:
      return U'\u20AC';
    case 0xA6:
      return U'\u0160';
    case 0xA8:
      return U'\u0161';
    case 0xB4:
      return U'\u017D';
    case 0xB8:
      return U'\u017E';
    case 0xBC:
      return U'\u0152';
    case 0xBD:
      return U'\u0153';
    case 0xBE:
      return U'\u0178';
    default:
      return byte;
  }
}

char32_t Windows1252(unsigned char byte) {
  // Outside 0x80..0x9F a byte equals its code point, so the table index below stays within 0..31.
  if (byte < 0x80 || byte >= 0xA0) return byte;
  const char16_t ch = kWindows1252High[byte - 0x80];
  return ch == 0 ? kReplacementChar : ch;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The eight bytes at `bytes` are all ASCII.
bool IsAscii8(const char* bytes) {
  // The copy allows an unaligned address. The mask tests the top bit of each byte, so byte order
  // does not matter; the caller makes sure that eight bytes are there.
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return (word & 0x8080808080808080) == 0;
}

// The range the second byte of a sequence must lie in, which rules out overlong forms,
// surrogates and code points above U+10FFFF.
bool SecondByteFits(unsigned char lead, unsigned char second) {
  // After E0 a second byte below A0 would encode less than U+0800, which fits two bytes; ED A0
  // would start the surrogates at U+D800, F0 8F stay below U+10000, and F4 90 give U+110000.
  if (lead == 0xE0) return second >= 0xA0 && second <= 0xBF;
  if (lead == 0xED) return second >= 0x80 && second <= 0x9F;
  if (lead == 0xF0) return second >= 0x90 && second <= 0xBF;
  if (lead == 0xF4) return second >= 0x80 && second <= 0x8F;
  return IsContinuation(second);
}

size_t SequenceLengthOfLead(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 are left out because they could only encode ASCII in two bytes. They give 0, as do
  // continuation bytes and leads from F5 up.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> names) {
  return std::any_of(names.begin(), names.end(),
                     [word](std::string_view name) { return EqualsNoCase(word, name); });
}

}  // namespace

std::optional<CharsetChoice> ParseCharsetChoice(std::string_view word) {
  word = Trim(word);
  if (IsOneOf(word, {"a", "auto"})) return CharsetChoice::kAuto;
  if (IsOneOf(word, {"c", "cp437", "437", "ibm437", "dos"})) return CharsetChoice::kCp437;
  if (IsOneOf(word, {"u", "utf-8", "utf8"})) return CharsetChoice::kUtf8;
  if (IsOneOf(word, {"l", "latin-1", "latin1", "iso-8859-1", "windows-1252"}))
    return CharsetChoice::kLatin1;
  return std::nullopt;
}

std::optional<TextEncoding> EncodingOfCharset(std::string_view charset) {
  if (IsOneOf(charset, {"utf-8", "utf8"})) return TextEncoding::kUtf8;
  if (IsOneOf(charset, {"iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "latin-1", "l1",
                        "windows-1252", "cp1252"}))
    return TextEncoding::kLatin1;
  if (IsOneOf(charset, {"iso-8859-15", "iso8859-15", "iso_8859-15", "latin9", "latin-9"}))
    return TextEncoding::kLatin9;
  if (IsOneOf(charset, {"ibm437", "cp437", "437"})) return TextEncoding::kCp437;
  return std::nullopt;
}

size_t Utf8SequenceLength(std::string_view text, size_t pos, bool* complete) {
  if (complete) *complete = true;
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[pos + k]); };
  const size_t length = SequenceLengthOfLead(byte(0));
  if (length <= 1) return length;
  // `pos` must lie inside the text, since the lead is read unchecked. Bytes present are tested
  // before the cut-off is reported: E2 82 at the end gives 2 and incomplete, but E2 41 gives 0
  // with `complete` still true.
  const size_t available = std::min(length, text.size() - pos);
  for (size_t k = 1; k < available; ++k) {
    const bool fits = k == 1 ? SecondByteFits(byte(0), byte(1)) : IsContinuation(byte(k));
    if (!fits) return 0;
  }
  if (available < length) {
    if (complete) *complete = false;
    return available;
  }
  return length;
}

char32_t DecodeChar(std::string_view text, size_t& pos, TextEncoding encoding) {
  const unsigned char byte = static_cast<unsigned char>(text[pos]);
  // A decoder of several bytes a character sees every read, so that it can tell a text it
  // goes on reading from another.
  if (byte < 0x80 && encoding.AsciiCompatible() &&
      encoding.kind() != TextEncoding::Kind::kMultiByte) {
    ++pos;
    return byte;
  }
  switch (encoding.kind()) {
    case TextEncoding::Kind::kCp437:
      ++pos;
      return Cp437ToUnicode(byte);
    case TextEncoding::Kind::kLatin1:
      ++pos;
      return Windows1252(byte);
    case TextEncoding::Kind::kLatin9:
      ++pos;
      return Latin9(byte);
    case TextEncoding::Kind::kByteTable:
      ++pos;
      return encoding.Table()[byte];
    case TextEncoding::Kind::kMultiByte:
      return encoding.MultiByte().Decode(text, pos);
    case TextEncoding::Kind::kUtf8:
      break;
  }
  bool complete = true;
  const size_t length = Utf8SequenceLength(text, pos, &complete);
  // Moving one byte even for a cut-off sequence makes the next call see its continuation byte
  // alone, which has length 0 and so gives its own U+FFFD.
  if (length < 2 || !complete) {
    ++pos;
    return kReplacementChar;
  }
  // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82 AC
  // goes 0x2, 0x82, 0x20AC.
  char32_t ch = byte & (0x7F >> length);
  for (size_t k = 1; k < length; ++k)
    ch = (ch << 6) | (static_cast<unsigned char>(text[pos + k]) & 0x3F);
  pos += length;
  return ch;
}

std::string Utf8Text(std::string_view text, TextEncoding encoding) {
  std::string utf8;
  // Only a starting size: the Latin-1 byte 0x80 becomes U+20AC, three bytes of UTF-8.
  utf8.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) AppendUtf8(utf8, DecodeChar(text, pos, encoding));
  return utf8;
}

void Utf8Check::Add(std::string_view bytes) {
  if (!valid_ || bytes.empty()) return;
  size_t pos = 0;
  if (pendingLength_ > 0) {
    // The cut-off sequence goes on with the front of this piece.
    std::string joined(pending_, pendingLength_);
    // With E2 pending and 82 AC 41 arriving, 3 are wanted, so two bytes are joined and `pos`
    // becomes 2, leaving 41 to the loop. A shorter piece is joined whole.
    const size_t wanted = SequenceLengthOfLead(static_cast<unsigned char>(pending_[0]));
    joined.append(bytes.substr(0, wanted - pendingLength_));
    pos = joined.size() - pendingLength_;
    // Cleared before the nested call, which would otherwise put the same bytes in front again and
    // never end.
    pendingLength_ = 0;
    Add(joined);
    // Still pending here means that this piece was used up without completing the sequence.
    if (!valid_ || pendingLength_ > 0) return;
  }
  while (pos < bytes.size()) {
    if (pos + 8 <= bytes.size() && IsAscii8(bytes.data() + pos)) {
      pos += 8;
      continue;
    }
    const unsigned char byte = static_cast<unsigned char>(bytes[pos]);
    if (byte < 0x80) {
      ++pos;
      continue;
    }
    nonAscii_ = true;
    bool complete = true;
    const size_t length = Utf8SequenceLength(bytes, pos, &complete);
    if (length == 0) {
      valid_ = false;
      return;
    }
    if (!complete) {
      // An incomplete sequence runs to the end of the piece and has at most three bytes, so it
      // fits the buffer.
      std::copy(bytes.begin() + pos, bytes.end(), pending_);
      pendingLength_ = length;
      return;
    }
    pos += length;
  }
}

void Utf8Check::EndLine() {
  if (pendingLength_ > 0) valid_ = false;
  pendingLength_ = 0;
}

bool IsUtf8(std::string_view text) {
  Utf8Check check;
  check.Add(text);
  // Without this a text ending inside a sequence would pass. An empty text counts as UTF-8.
  check.EndLine();
  return check.Valid();
}

}  // namespace tolvar
