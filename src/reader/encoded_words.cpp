/*
 * Finds the MIME encoded words of a header line from left to right and joins their characters with
 * the text around them. DecodeHeaderLine walks the "=?" marks; EncodedWordAt checks the word at
 * one mark, looks up its charset and has QDecoded or BDecoded turn its text into bytes. Characters
 * are made only later, from the collected bytes, so that neighbouring words in one charset are
 * decoded as one run. A refusal at any step is an empty optional, which leaves the word in the
 * plain text.
 */
#include "reader/encoded_words.h"

#include <optional>
#include <utility>

#include "text/basic_text.h"
#include "text/shown_text.h"

namespace tolvar {
namespace {

struct EncodedWord {
  size_t end;  // the byte after its "?="
  std::string bytes;
  TextEncoding charset;
};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

std::optional<std::string> QDecoded(std::string_view text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '_') {
      bytes += ' ';
    } else if (text[i] == '=') {
      // Two digits must follow: for a text ending in "=C", i + 2 equals the size and the whole
      // word is refused.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      // "=C3" gives 12 * 16 + 3 = 195, the byte 0xC3.
      bytes += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

std::optional<std::string> BDecoded(std::string_view text) {
  std::string bytes;
  unsigned bits = 0;
  int count = 0;
  size_t i = 0;
  for (; i < text.size() && text[i] != '='; ++i) {
    const int value = Base64Value(text[i]);
    if (value < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<unsigned>(value);
    count += 6;
    // A byte is taken as soon as 8 bits wait: "QQ==" gives 16 * 64 + 16 = 1040, and 1040 >> 4 =
    // 65, an "A"; the 4 bits left over are dropped. At most 12 bits are in use, so older ones may
    // be shifted out of `bits`.
    if (count >= 8) {
      count -= 8;
      bytes += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  for (; i < text.size(); ++i)
    if (text[i] != '=') return std::nullopt;
  return bytes;
}

std::optional<TextEncoding> WordCharset(std::string_view charset, const Charsets& charsets) {
  charset = charset.substr(0, charset.find('*'));  // a language after "*" (RFC 2231)
  // ASCII bytes mean the same characters in Latin-1.
  if (EqualsNoCase(charset, "us-ascii")) return TextEncoding::kLatin1;
  return charsets.Named(charset);
}

// The encoded word that begins at line[at] ("=?"), decoded; none when there is none there.
std::optional<EncodedWord> EncodedWordAt(std::string_view line, size_t at,
                                         const Charsets& charsets) {
  const size_t charsetEnd = line.find('?', at + 2);
  if (charsetEnd == std::string_view::npos || charsetEnd + 2 >= line.size() ||
      line[charsetEnd + 2] != '?')
    return std::nullopt;
  const size_t textStart = charsetEnd + 3;
  // The search starts after the third "?", so that the "?=" within "?q?=C3" is not taken for the
  // end.
  const size_t textEnd = line.find("?=", textStart);
  if (textEnd == std::string_view::npos) return std::nullopt;
  const std::string_view text = line.substr(textStart, textEnd - textStart);
  if (text.find_first_of(" \t") != std::string_view::npos) return std::nullopt;
  const std::optional<TextEncoding> charset =
      WordCharset(line.substr(at + 2, charsetEnd - at - 2), charsets);
  if (!charset) return std::nullopt;
  const char kind = line[charsetEnd + 1];
  std::optional<std::string> bytes = kind == 'Q' || kind == 'q'   ? QDecoded(text)
                                     : kind == 'B' || kind == 'b' ? BDecoded(text)
                                                                  : std::nullopt;
  if (!bytes) return std::nullopt;
  return EncodedWord{textEnd + 2, std::move(*bytes), *charset};
}

}  // namespace

std::u32string DecodeHeaderLine(std::string_view line, TextEncoding encoding,
                                const Charsets& charsets) {
  std::u32string shown;
  size_t plain = 0;  // where the text not yet taken begins
  // The bytes of the encoded words just before, in one charset: a character that a sender
  // split between two words is whole again.
  std::optional<EncodedWord> held;
  const auto release = [&]() {
    if (held) shown += DecodeText(held->bytes, held->charset);
    held.reset();
  };
  for (size_t at = line.find("=?"); at != std::string_view::npos; at = line.find("=?", at + 1)) {
    std::optional<EncodedWord> word = EncodedWordAt(line, at, charsets);
    if (!word) continue;
    const std::string_view between = line.substr(plain, at - plain);
    // Blanks between two encoded words are no part of the text.
    if (!held || between.find_first_not_of(" \t") != std::string_view::npos) {
      // The held words stand before this text, so they must be added first.
      release();
      shown += DecodeText(between, encoding);
    }
    plain = word->end;
    // The loop searches on from at + 1, which is now the first byte after the word.
    at = plain - 1;
    if (held && held->charset == word->charset) {
      held->bytes += word->bytes;
    } else {
      // Another charset ends the run; its bytes cannot be decoded together with the new word's.
      release();
      held = std::move(word);
    }
  }
  release();
  shown += DecodeText(line.substr(plain), encoding);
  return shown;
}

}  // namespace tolvar
