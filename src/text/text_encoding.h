// The character sets text arrives in, and turning its bytes into characters. Bytes stay
// bytes everywhere else (files, copies, marks, positions); they become characters only to
// be shown or compared as shown.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvar {

// The character that stands for bytes that form none, and for what is no text.
inline constexpr char32_t kReplacementChar = U'\uFFFD';

// A charset beyond the hand-made ones, every byte one character: the character of each byte.
using ByteTable = std::array<char32_t, 256>;

// A charset beyond the hand-made ones whose characters take several bytes, or whose bytes
// mean what shifts earlier in the text say.
class MultiByteCharset {
 public:
  virtual ~MultiByteCharset() = default;
  // The character at text[pos], read as the text from its first byte says, and pos moved
  // past it; U+FFFD, one byte on, for bytes that form none. Every character read goes
  // through here, ASCII too.
  virtual char32_t Decode(std::string_view text, size_t& pos) const = 0;
};

// What an item's bytes are read in. The hand-made encodings carry no data; a charset of the
// host's converter points to its table or its decoder, which whoever made it keeps while the
// encoding is in use.
class TextEncoding {
 public:
  enum class Kind : uint8_t {
    kCp437,      // DOS text, the program's own character set: every byte one glyph
    kUtf8,       // a byte that belongs to no well-formed sequence is one U+FFFD
    kLatin1,     // ISO-8859-1, read as Windows-1252, which mail sent as Latin-1 mostly is
    kLatin9,     // ISO-8859-15
    kByteTable,  // any other charset of one byte a character
    kMultiByte,  // any other charset
  };
  static const TextEncoding kCp437;
  static const TextEncoding kUtf8;
  static const TextEncoding kLatin1;
  static const TextEncoding kLatin9;

  // `asciiCompatible`: bytes below 128 are always the ASCII characters.
  constexpr TextEncoding(const ByteTable& table, bool asciiCompatible)
      : kind_(Kind::kByteTable), asciiCompatible_(asciiCompatible), charset_(&table) {}
  constexpr TextEncoding(const MultiByteCharset& charset, bool asciiCompatible)
      : kind_(Kind::kMultiByte), asciiCompatible_(asciiCompatible), charset_(&charset) {}

  constexpr Kind kind() const { return kind_; }
  // Every byte is one character.
  constexpr bool SingleByte() const { return kind_ != Kind::kUtf8 && kind_ != Kind::kMultiByte; }
  constexpr bool AsciiCompatible() const { return asciiCompatible_; }
  // Every byte is one character, of one column unless it is a tab.
  constexpr bool ByteColumns() const { return SingleByte() && asciiCompatible_; }
  const ByteTable& Table() const { return *static_cast<const ByteTable*>(charset_); }
  const MultiByteCharset& MultiByte() const {
    return *static_cast<const MultiByteCharset*>(charset_);
  }

  friend constexpr bool operator==(const TextEncoding&, const TextEncoding&) = default;

 private:
  explicit constexpr TextEncoding(Kind kind) : kind_(kind) {}

  // Two words, so that an encoding passes in registers: it is handed to every character read.
  Kind kind_;
  bool asciiCompatible_ = true;
  const void* charset_ = nullptr;  // the ByteTable or the MultiByteCharset of the kind
};

inline constexpr TextEncoding TextEncoding::kCp437{TextEncoding::Kind::kCp437};
inline constexpr TextEncoding TextEncoding::kUtf8{TextEncoding::Kind::kUtf8};
inline constexpr TextEncoding TextEncoding::kLatin1{TextEncoding::Kind::kLatin1};
inline constexpr TextEncoding TextEncoding::kLatin9{TextEncoding::Kind::kLatin9};

// What the user chose for the items' text (the "charset" setting and the /c switch).
enum class CharsetChoice {
  kAuto,  // the item's declared charset, else UTF-8 when its bytes are UTF-8, else CP437
  kCp437,
  kUtf8,
  kLatin1,
};

// "auto", "cp437", "utf-8", "latin-1" and their short forms, by their first letter (a, c or
// 4, u, l or i), letter case ignored. None for any other word.
std::optional<CharsetChoice> ParseCharsetChoice(std::string_view word);
// A MIME charset name (Content-Type, encoded words) of a hand-made encoding, letter case
// ignored. None for us-ascii, which says nothing about bytes above 127, and for any other
// charset (platform/charsets.h finds those).
std::optional<TextEncoding> EncodingOfCharset(std::string_view charset);

// The character at text[pos], and pos moved past it. A malformed UTF-8 sequence gives one
// U+FFFD for its first byte only; a sequence cut off by the end of the text one U+FFFD for
// each of its bytes.
char32_t DecodeChar(std::string_view text, size_t& pos, TextEncoding encoding);

// Text in an encoding as UTF-8, each byte that forms no character as U+FFFD.
std::string Utf8Text(std::string_view text, TextEncoding encoding);

// The length of the well-formed UTF-8 sequence that starts at text[pos]: 1 for ASCII, 2..4,
// or 0 when the bytes there form none. `complete` is false, and the result the bytes there
// are, when the text ends inside a sequence that is well-formed so far.
size_t Utf8SequenceLength(std::string_view text, size_t pos, bool* complete = nullptr);

// Every byte of the text belongs to a well-formed UTF-8 sequence.
bool IsUtf8(std::string_view text);

// Watches the bytes of a text, given in pieces in any cut, for whether they are UTF-8.
class Utf8Check {
 public:
  void Add(std::string_view bytes);
  // At the end of a line: a sequence left open there is malformed.
  void EndLine();
  // Every byte so far belongs to a well-formed sequence.
  bool Valid() const { return valid_; }
  // Some byte so far is above 127.
  bool SawNonAscii() const { return nonAscii_; }

 private:
  bool valid_ = true;
  bool nonAscii_ = false;
  char pending_[4] = {};  // the start of a sequence the last piece cut off
  size_t pendingLength_ = 0;
};

}  // namespace tolvar
