// The character sets text arrives in, and turning its bytes into characters. Bytes stay
// bytes everywhere else (files, copies, marks, positions); they become characters only to
// be shown or compared as shown.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tolvar {

// The character that stands for bytes that form none, and for what is no text.
inline constexpr char32_t kReplacementChar = U'\uFFFD';

enum class TextEncoding {
  kCp437,   // DOS text, the program's own character set: every byte one glyph
  kUtf8,    // a byte that belongs to no well-formed sequence is one U+FFFD
  kLatin1,  // ISO-8859-1, read as Windows-1252, which mail sent as Latin-1 mostly is
  kLatin9,  // ISO-8859-15
};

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
// A MIME charset name (Content-Type, encoded words), letter case ignored. None for us-ascii,
// which says nothing about bytes above 127, and for a charset this program does not know.
std::optional<TextEncoding> EncodingOfCharset(std::string_view charset);

// The character at text[pos], and pos moved past it. A malformed UTF-8 sequence gives one
// U+FFFD for its first byte only; a sequence cut off by the end of the text one U+FFFD for
// each of its bytes.
char32_t DecodeChar(std::string_view text, size_t& pos, TextEncoding encoding);

// The length of the well-formed UTF-8 sequence that starts at text[pos]: 1 for ASCII, 2..4,
// or 0 when the bytes there form none. `complete` is false, and the result the bytes there
// are, when the text ends inside a sequence that is well-formed so far.
size_t Utf8SequenceLength(std::string_view text, size_t pos, bool* complete = nullptr);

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
