#include "text/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvar {
namespace {

TEST(ShownText, TabsReachTheNextMultipleOfEightAndNeverTheWidthBeyond) {
  EXPECT_EQ(ShownText(U"a\tb"), U"a       b");
  EXPECT_EQ(ShownText(U"\tx"), U"        x");
  EXPECT_EQ(ShownText(U"1234567\t8"), U"1234567 8");
  EXPECT_EQ(ShownText(U"12345678\t9"), U"12345678        9");
  // A tab that would reach beyond the width ends the line at the width.
  EXPECT_EQ(ShownText(U"abc\tdef", 6), U"abc   ");
}

TEST(ShownText, ControlCodesShowTheirDosGlyphsAndAWideCharacterNeverReachesBeyond) {
  EXPECT_EQ(ShownText(U"\x1B[1m\x7F"), U"←[1m⌂");
  EXPECT_EQ(ShownText(U"\u0085"), U"\uFFFD");  // a C1 control
  EXPECT_EQ(ShownText(U"ab日本", 5), U"ab日");
  EXPECT_EQ(ShownText(U"e\u0301t", 2), U"e\u0301t");  // the mark takes no column
}

TEST(ShownText, MeasuresAndCutsBytesByColumns) {
  struct Case {
    const char* bytes;
    TextEncoding encoding;
    size_t columns;
    size_t fit;    // bytes that fit in `columns`
    size_t whole;  // columns of the whole text
  };
  for (const Case& c : {
           Case{"Gr\xC3\xBC\xC3\x9F"
                "e",
                TextEncoding::kUtf8, 4, 6, 5},
           Case{"\xE6\x97\xA5\xE6\x9C\xAC", TextEncoding::kUtf8, 3, 3, 4},
           Case{"a\tb", TextEncoding::kCp437, 8, 2, 9},
           Case{"a\tb", TextEncoding::kCp437, 9, 3, 9},
           Case{"a\tb", TextEncoding::kUtf8, 4, 2, 9},  // the tab fills the line to its end
           Case{"Caf\xE9", TextEncoding::kLatin1, 3, 3, 4},
           Case{"\xFF\xFE", TextEncoding::kUtf8, 1, 1, 2},
       }) {
    EXPECT_EQ(FitBytes(c.bytes, c.encoding, c.columns), c.fit) << c.bytes;
    EXPECT_EQ(TextColumns(c.bytes, c.encoding), c.whole) << c.bytes;
  }
}

TEST(ScreenText, UnicodeNamesAreUtf8AndTheProgramsTextsCp437) {
  struct Case {
    const char* text;
    TextEncoding encoding;
  };
  for (const Case& c : {
           Case{"File: C:\\MAIL\\Gr\xC3\xBC\xC3\x9F"
                "e.txt",
                TextEncoding::kUtf8},
           Case{"\xFE\xFE\xFE", TextEncoding::kCp437},        // the busy mark
           Case{" \xC4\xC4\xC4\xC4", TextEncoding::kCp437},   // a rule line
           Case{"String: \"Ma\xE1\"", TextEncoding::kCp437},  // typed: "Maß"
           Case{"Stra\xE1"
                "e",
                TextEncoding::kCp437},              // typed: "Straße"
           Case{"\xC2\x82", TextEncoding::kCp437},  // "┬é", not a C1 control
           Case{"plain", TextEncoding::kCp437},
           Case{"Gr\xC3\xBC\xC3", TextEncoding::kUtf8},  // cut inside its last character
       }) {
    EXPECT_EQ(ScreenTextEncoding(c.text), c.encoding) << c.text;
  }
  EXPECT_EQ(ScreenChars("Gr\xC3\xBC\xC3"), U"Grü");
  EXPECT_EQ(ScreenChars("Ma\xE1\t"), U"Maß○");
}

TEST(ScreenText, FieldsTakeExactlyTheirColumns) {
  EXPECT_EQ(ScreenField("Gr\xC3\xBC\xC3\x9F"
                        "e",
                        8),
            "Gr\xC3\xBC\xC3\x9F"
            "e   ");
  EXPECT_EQ(ScreenField("\xE6\x97\xA5\xE6\x9C\xAC", 3), "\xE6\x97\xA5 ");
  EXPECT_EQ(CutScreenText("Gr\xC3\xBC\xC3\x9F"
                          "e",
                          3),
            "Gr\xC3\xBC");
  EXPECT_EQ(ScreenColumns("\xFE\xFE\xFE"), 3u);
  EXPECT_EQ(ScreenField("abcdef", 4), "abcd");
}

}  // namespace
}  // namespace tolvar
