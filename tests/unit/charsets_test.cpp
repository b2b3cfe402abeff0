#include "platform/charsets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/shown_text.h"

namespace tolvar {
namespace {

// The bytes are each charset's own codes for the characters, as its table gives them.
struct Decoding {
  const char* charset;
  std::string bytes;
  std::u32string chars;
};

const std::vector<Decoding> kDecodings = {
    {"KOI8-R", "\xF0\xD2\xC9\xD7\xC5\xD4, mir", U"Привет, mir"},
    {"koi8-u", "\xA4\xA6", U"єі"},
    {"ISO-8859-2",
     "\xA3\xF3"
     "d\xBC",
     U"Łódź"},
    {"windows-1251", "\xCF\xF0\xE8\xE2\xE5\xF2", U"Привет"},
    {"iso-8859-7", "\xE1\xE2\xE3", U"αβγ"},
    {"Shift_JIS", "\x8E\x52\x93\x63 san", U"山田 san"},
    {"EUC-JP", "\xBB\xB3\xC5\xC4", U"山田"},
    {"GBK", "\xD6\xD0\xCE\xC4", U"中文"},
    {"Big5", "\xA4\xA4\xA4\xE5", U"中文"},
    // Shifts in and out: their bytes show nothing.
    {"ISO-2022-JP", "a\x1B$B;3ED\x1B(Bb", U"a山田b"},
    {"iso-2022-jp", "\x1B$B;3\x1B(B", U"山"},
    // Bytes that form no character are each one U+FFFD; the text goes on after them.
    {"Shift_JIS", "ok\x8E", U"ok\uFFFD"},
    {"EUC-JP",
     "\xFF"
     "a\xBB\xB3",
     U"\uFFFD"
     "a山"},
    {"utf-16le", std::string("a\0b\0", 4), U"ab"},
    // The hand-made ones: Latin-1 is read as Windows-1252.
    {"iso-8859-1",
     "\x93"
     "caf\xE9\x94",
     U"“café”"},
    {"ISO-8859-15", "\xA4", U"€"},
};

TEST(Charsets, DecodeEveryCharsetTheHostKnows) {
  const Charsets charsets;
  for (const Decoding& d : kDecodings) {
    const std::optional<TextEncoding> encoding = charsets.Named(d.charset);
    ASSERT_TRUE(encoding) << d.charset;
    EXPECT_EQ(DecodeText(d.bytes, *encoding), d.chars) << d.charset;
    EXPECT_EQ(charsets.ToUtf8(d.bytes, d.charset), Utf8Text(d.bytes, *encoding)) << d.charset;
  }
}

TEST(Charsets, NamesThatSayNothingOrNoCharsetGiveNone) {
  const Charsets charsets;
  for (const char* name : {"us-ascii", "ANSI_X3.4-1968", "x-no-such-charset", "", "utf-8//TRANSLIT",
                           "koi8-r\x1B", "koi8 r"})
    EXPECT_FALSE(charsets.Named(name)) << name;
  // Text in a charset none knows is read in the fallback.
  EXPECT_EQ(charsets.ToUtf8("\xC9\xCD", "x-no-such-charset"), "╔═");
  EXPECT_EQ(charsets.ToUtf8("\xC9\xCD", "x-no-such-charset", TextEncoding::kLatin1), "ÉÍ");
}

TEST(Charsets, TheSameNameGivesTheSameEncoding) {
  const Charsets charsets;
  EXPECT_EQ(charsets.Named("KOI8-R"), charsets.Named(" koi8-r "));
  EXPECT_EQ(charsets.Named("koi8-r")->kind(), TextEncoding::Kind::kByteTable);
  EXPECT_NE(charsets.Named("koi8-r"), charsets.Named("koi8-u"));
  EXPECT_EQ(charsets.Named("latin1"), TextEncoding::kLatin1);
}

// A buffer read again with other bytes in it is decoded afresh; a long line as a whole.
TEST(Charsets, EachTextIsDecodedFromItsOwnBytes) {
  const Charsets charsets;
  const TextEncoding sjis = *charsets.Named("Shift_JIS");
  std::string line = "\x8E\x52\x93\x63";
  EXPECT_EQ(DecodeText(line, sjis), U"山田");
  line = "\x93\x63\x8E\x52";
  EXPECT_EQ(DecodeText(line, sjis), U"田山");
  size_t pos = 0;
  line = "a\x93\x63";
  EXPECT_EQ(DecodeChar(line, pos, sjis), U'a');
  line =
      "\x8E\x52"
      "b";  // the same place and length, changed while it was being read
  pos = 0;
  EXPECT_EQ(DecodeChar(line, pos, sjis), U'山');
  EXPECT_EQ(pos, 2u);

  // ASCII read from another text at the same place does not let the decoder go on with the
  // text before.
  const TextEncoding eucJp = *charsets.Named("EUC-JP");
  line =
      "\xB5\xDC"
      "a";
  pos = 0;
  EXPECT_EQ(DecodeChar(line, pos, eucJp), U'宮');
  line = "ab\xB5";
  EXPECT_EQ(DecodeText(line, eucJp), U"ab\uFFFD");

  std::string longLine;
  std::u32string expected;
  for (int i = 0; i < 50000; ++i) {
    longLine += i % 2 ? "\x8E\x52" : "x";
    expected += i % 2 ? U'山' : U'x';
  }
  EXPECT_EQ(DecodeText(longLine, sjis), expected);
  const TextEncoding jis = *charsets.Named("ISO-2022-JP");
  EXPECT_EQ(DecodeText("\x1B(B", jis), U" ");  // shifts alone
}

// Texts of several bytes a character are measured and cut by what the screen shows.
TEST(Charsets, TextsAreCutByColumnsNeverInsideACharacter) {
  const Charsets charsets;
  struct Case {
    const char* charset;
    std::string text;
    size_t columns;
    ColumnFit fit;
  };
  for (const Case& c : {
           Case{"EUC-JP", "\xBB\xB3\xC5\xC4\xBB\xB3", 5, {4, 4}},
           Case{"Shift_JIS", "a\x8E\x52\x93\x63", 4, {3, 3}},
           // The shift out belongs to the character after it.
           Case{"ISO-2022-JP", "\x1B$B;3ED\x1B(Bab", 5, {11, 5}},
           Case{"ISO-2022-JP", "\x1B$B;3ED\x1B(Bab", 3, {5, 2}},
           Case{"KOI8-R", "\xF0\xD2\xC9\tx", 8, {4, 8}},
       }) {
    const ColumnFit fit = FitColumns(c.text, *charsets.Named(c.charset), c.columns);
    EXPECT_EQ(fit.bytes, c.fit.bytes) << c.charset << " " << c.columns;
    EXPECT_EQ(fit.column, c.fit.column) << c.charset << " " << c.columns;
  }
}

}  // namespace
}  // namespace tolvar
