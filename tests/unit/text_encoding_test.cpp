/*
 * Checks how message bytes become Unicode text and how wide that text is on screen. DecodeText is
 * run over tables of byte strings for four encodings, the charset lookups map names to those
 * encodings, and Utf8Check judges text that arrives in pieces. The last test chains
 * Cp437ToUnicode, ShownGlyph and CharColumns over all 256 byte values; its counter is an int
 * because a uint8_t would wrap from 255 to 0 and never end the loop.
 */
#include "text/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/char_width.h"
#include "text/cp437.h"
#include "text/shown_text.h"

namespace tolvar {
namespace {

TEST(TextEncoding, DecodesEachCharacterSet) {
  struct Case {
    const char* bytes;
    TextEncoding encoding;
    std::u32string chars;
  };
  for (const Case& c : {
           // In UTF-8 the pair C3 BC carries the bits 00011 and 111100, which join to U+00FC, the
           // u with two dots.
           Case{"J\xC3\xBCrgen \xE2\x80\x94 \xE6\x97\xA5", TextEncoding::kUtf8, U"Jürgen — 日"},
           Case{"\xF0\x9F\x98\x80", TextEncoding::kUtf8, U"\U0001F600"},
           Case{"Fran\xE7ois Caf\xE9", TextEncoding::kLatin1, U"François Café"},
           // Mail sent as Latin-1 is mostly Windows-1252: its quotes and dashes.
           Case{"\x93quoted\x94 \x96 \x80", TextEncoding::kLatin1, U"“quoted” – €"},
           Case{"\x81\x8D", TextEncoding::kLatin1, U"\uFFFD\uFFFD"},
           Case{"\xA4\xA6\xBD", TextEncoding::kLatin9, U"€Šœ"},
           Case{"\xE9\xA4", TextEncoding::kLatin9, U"é€"},
           Case{"\xC9\xCD\xBB \x81", TextEncoding::kCp437, U"╔═╗ ü"},
       }) {
    EXPECT_EQ(DecodeText(c.bytes, c.encoding), c.chars) << c.bytes;
  }
}

TEST(TextEncoding, EachByteOfMalformedUtf8IsOneReplacement) {
  struct Case {
    const char* bytes;
    std::u32string chars;
  };
  // Resynchronising costs one U+FFFD per bad byte, not one per sequence: the surrogate ED A0 80
  // gives three. The first literal is split in two because a hex escape takes every hex digit
  // after it, so the "b" would join FF.
  for (const Case& c : {
           Case{"a\xFF"
                "b",
                U"a\uFFFDb"},
           Case{"\xC3(", U"\uFFFD("},                    // a lead without its continuation
           Case{"\x80\x80", U"\uFFFD\uFFFD"},            // continuations without a lead
           Case{"\xC0\xAF", U"\uFFFD\uFFFD"},            // an overlong "/"
           Case{"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
           Case{"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
           Case{"ok\xE2\x80", U"ok\uFFFD\uFFFD"},                  // cut off at the end
       }) {
    EXPECT_EQ(DecodeText(c.bytes, TextEncoding::kUtf8), c.chars) << c.bytes;
  }
}

TEST(TextEncoding, CharsetNamesAndChoices) {
  // Matching ignores case. ISO-8859-1 and Windows-1252 share one encoding, in line with the quotes
  // and dashes decoded above, and us-ascii yields no encoding, just like an unsupported name.
  EXPECT_EQ(EncodingOfCharset("UTF-8"), TextEncoding::kUtf8);
  EXPECT_EQ(EncodingOfCharset("iso-8859-1"), TextEncoding::kLatin1);
  EXPECT_EQ(EncodingOfCharset("Windows-1252"), TextEncoding::kLatin1);
  EXPECT_EQ(EncodingOfCharset("ISO-8859-15"), TextEncoding::kLatin9);
  EXPECT_EQ(EncodingOfCharset("us-ascii"), std::nullopt);
  EXPECT_EQ(EncodingOfCharset("koi8-r"), std::nullopt);

  // A choice may have blanks around it, any case, or be the single letter "u"; empty text is no
  // choice.
  EXPECT_EQ(ParseCharsetChoice(" Auto "), CharsetChoice::kAuto);
  EXPECT_EQ(ParseCharsetChoice("cp437"), CharsetChoice::kCp437);
  EXPECT_EQ(ParseCharsetChoice("utf-8"), CharsetChoice::kUtf8);
  EXPECT_EQ(ParseCharsetChoice("u"), CharsetChoice::kUtf8);
  EXPECT_EQ(ParseCharsetChoice("LATIN-1"), CharsetChoice::kLatin1);
  EXPECT_EQ(ParseCharsetChoice("ebcdic"), std::nullopt);
  EXPECT_EQ(ParseCharsetChoice(""), std::nullopt);
}

TEST(Utf8Check, FollowsSequencesAcrossPiecesButNotAcrossLines) {
  // Three sequences are cut between calls, C3|BC, C3|9F within one piece, and E2 80|94, so a
  // pending lead must survive from one Add to the next.
  Utf8Check split;
  split.Add("Gr\xC3");
  split.Add("\xBC\xC3\x9F");
  split.Add("e \xE2\x80");
  split.Add("\x94");
  split.EndLine();
  EXPECT_TRUE(split.Valid());
  EXPECT_TRUE(split.SawNonAscii());

  // EndLine closes the unfinished C3, so the BC that would have completed it comes too late.
  Utf8Check open;
  open.Add("Gr\xC3");
  open.EndLine();
  open.Add("\xBC");
  EXPECT_FALSE(open.Valid());

  // E9 announces a three-byte sequence, but a blank follows it.
  Utf8Check latin;
  latin.Add("Caf\xE9 cr\xE8me");
  EXPECT_FALSE(latin.Valid());

  // Pure ASCII is valid too, so Valid alone can't tell it from real UTF-8; SawNonAscii can.
  Utf8Check ascii;
  ascii.Add("plain");
  EXPECT_TRUE(ascii.Valid());
  EXPECT_FALSE(ascii.SawNonAscii());
}

TEST(CharColumns, WideCombiningAndTheProgramsGlyphs) {
  EXPECT_EQ(CharColumns(U'a'), 1);
  EXPECT_EQ(CharColumns(U'日'), 2);
  EXPECT_EQ(CharColumns(U'\U0001F600'), 2);
  EXPECT_EQ(CharColumns(U'\u0301'), 0);  // combining acute accent
  EXPECT_EQ(CharColumns(U'\u200B'), 0);  // zero-width space
  EXPECT_EQ(CharColumns(U'\uFFFD'), 1);
  // Every CP437 glyph is one column, so DOS text keeps its columns.
  for (int byte = 0; byte < 256; ++byte)
    EXPECT_EQ(CharColumns(ShownGlyph(Cp437ToUnicode(static_cast<uint8_t>(byte)))), 1) << byte;
}

}  // namespace
}  // namespace tolvar
