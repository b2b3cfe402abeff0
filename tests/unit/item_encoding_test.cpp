/*
 * Checks how the bytes of a message become shown text. ItemEncodingFinder is fed an item's lines
 * and then asked for one encoding, which ChosenEncoding lets the user's setting override;
 * DecodeText turns bytes into characters with the result. HeaderBlock tells line by line whether
 * the header still goes on. DecodeHeaderLine uses the encoding it is given for plain text, while
 * encoded words bring a charset of their own. Many cases use bytes that read differently in
 * different charsets, so that a wrong choice shows.
 */
#include "reader/item_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/encoded_words.h"
#include "reader/header_block.h"
#include "text/shown_text.h"

namespace tolvar {
namespace {

// The lines must go in in their order in the item, as the empty line that ends the header is one
// of them. With textSource true there is no header, and even a first line that looks like
// Content-Type is text. The Charsets object is static and so outlives the finder and its result.
TextEncoding Found(const std::vector<std::string>& lines, bool textSource = false) {
  static const Charsets charsets;
  ItemEncodingFinder finder(textSource, charsets);
  for (const std::string& line : lines) finder.Add(line);
  return finder.Found();
}

TEST(ItemEncoding, TheHeadersCharsetThenUtf8ThenAPartsCharsetThenCp437) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    TextEncoding found;
  };
  // Several cases set two sources against each other. A declared UTF-8 wins although a lone E9 is
  // not valid UTF-8; C3 A9 is valid and beats a part's iso-8859-1. In C9 CD the second byte cannot
  // continue a UTF-8 character, so without a known charset Cp437 is left. The literals are split
  // before the e because the hex escape would take it in.
  for (const Case& c : std::vector<Case>{
           {"Declared",
            {"Content-Type: text/plain; charset=iso-8859-15", "", "\xA4"},
            TextEncoding::kLatin9},
           {"DeclaredOnAFoldedLine",
            {"Subject: x", "Content-Type: text/plain;", "\tcharset=\"UTF-8\"", "", "caf\xE9"},
            TextEncoding::kUtf8},
           {"DeclaredLastInTheHeader",
            {"Content-Type: text/plain; charset=latin1"},
            TextEncoding::kLatin1},
           {"Utf8Bytes",
            {"From: a", "",
             "Gr\xC3\xBC\xC3\x9F"
             "e"},
            TextEncoding::kUtf8},
           {"AsciiOnly", {"From: a", "", "plain"}, TextEncoding::kUtf8},
           {"UsAsciiSaysNothing",
            {"Content-Type: text/plain; charset=us-ascii", "",
             "Gr\xC3\xBC\xC3\x9F"
             "e"},
            TextEncoding::kUtf8},
           {"APartsCharset",
            {"Content-Type: multipart/mixed; boundary=b", "", "--b",
             "Content-Type: text/plain; charset=windows-1252", "", "caf\xE9"},
            TextEncoding::kLatin1},
           {"Utf8BeforeAPartsCharset",
            {"From: a", "", "--b", "Content-Type: text/plain; charset=iso-8859-1", "", "\xC3\xA9"},
            TextEncoding::kUtf8},
           {"DosText", {"From: a", "", "\xC9\xCD\xBB"}, TextEncoding::kCp437},
           {"UnknownCharset",
            {"Content-Type: text/plain; charset=x-no-such-charset", "", "\xC9\xCD"},
            TextEncoding::kCp437},
       }) {
    EXPECT_EQ(Found(c.lines), c.found) << c.name;
  }
  // Any charset the host knows, in the header or in a part.
  EXPECT_EQ(DecodeText("\xF0\xD2\xC9\xD7\xC5\xD4",
                       Found({"Content-Type: text/plain; charset=\"KOI8-R\"", "", "x"})),
            U"Привет");
  // B1 cannot begin a UTF-8 character, so the body is not taken for UTF-8 and the part's charset
  // decides.
  EXPECT_EQ(DecodeText("\xA3\xB1\xE8",
                       Found({"From: a", "", "--b", "Content-Type: text/plain; charset=iso-8859-2",
                              "", "\xB1\xE8"})),
            U"Łąč");
  // A text has no header: its first line is text.
  EXPECT_EQ(Found({"Content-Type: text/plain; charset=iso-8859-1", "\xC3\xA9"}, true),
            TextEncoding::kUtf8);
}

TEST(ItemEncoding, TheUsersChoiceWins) {
  // kAuto hands on the encoding found; the two fixed choices below ignore it.
  EXPECT_EQ(ChosenEncoding(CharsetChoice::kAuto, TextEncoding::kLatin9), TextEncoding::kLatin9);
  EXPECT_EQ(ChosenEncoding(CharsetChoice::kCp437, TextEncoding::kUtf8), TextEncoding::kCp437);
  EXPECT_EQ(ChosenEncoding(CharsetChoice::kLatin1, TextEncoding::kUtf8), TextEncoding::kLatin1);
}

TEST(HeaderBlock, EndsAtTheFirstLineThatIsNoHeaderField) {
  HeaderBlock block;
  // This line has no field name, its first colon being in the time, yet it is accepted at the head
  // of a block.
  EXPECT_TRUE(block.Add("From alice@example.org Mon Dec  7 10:00:00 2026"));
  EXPECT_TRUE(block.Add("Subject: a long"));
  EXPECT_TRUE(block.Add("\tfolded subject"));
  EXPECT_TRUE(block.Add("X-Mailer: x"));
  EXPECT_FALSE(block.Add(""));
  // A good field, refused because the block has already ended: the empty line before it is
  // remembered.
  EXPECT_FALSE(block.Add("To: later"));
  HeaderBlock text;
  // The text before the colon holds a blank, so it is no field name.
  EXPECT_FALSE(text.Add("no header: here"));
  HeaderBlock continuationFirst;
  // An indented line continues a field, and here there is none before it.
  EXPECT_FALSE(continuationFirst.Add(" indented"));
}

TEST(EncodedWords, AreDecodedInTheirOwnCharset) {
  const Charsets charsets;
  struct Case {
    const char* line;
    TextEncoding encoding;
    std::u32string shown;
  };
  // Blanks between two words go even where the charsets differ. Words of one charset, whatever its
  // case, have their bytes joined before decoding: C3 and BC give ü. A utf-8 C3 followed by an
  // iso-8859-1 BC is not joined and gives U+FFFD and ¼.
  for (const Case& c : {
           // In a q word the underscore is a blank. The bytes C3 BC outside the word are decoded
           // in the line's encoding, here UTF-8.
           Case{"Subject: =?utf-8?q?Gr=C3=BC=C3=9Fe_aus?= M\xC3\xBCnchen", TextEncoding::kUtf8,
                U"Subject: Grüße aus München"},
           Case{"From: =?ISO-8859-1?B?RnJhbudvaXM=?= <f@x>", TextEncoding::kUtf8,
                U"From: François <f@x>"},
           // Blanks between two encoded words go; those around plain text stay.
           Case{"=?utf-8?q?a?= =?utf-8?q?b?=  c =?iso-8859-15?q?=A4?=", TextEncoding::kCp437,
                U"ab  c €"},
           // Charsets of the host's converter, one of several bytes a character too.
           Case{"Subject: =?KOI8-R?B?8NLJ18XU?= =?iso-8859-2?q?=A3=F3d=BC?=", TextEncoding::kUtf8,
                U"Subject: ПриветŁódź"},
           Case{"From: =?iso-2022-jp?B?GyRCOzNFRBsoQg==?= <y@x>", TextEncoding::kUtf8,
                U"From: 山田 <y@x>"},
           // A character split between two words of one charset is whole again.
           Case{"=?utf-8?q?Gr=C3?= =?UTF-8?q?=BC=C3=9Fe?= =?utf-8?q?=C3?= =?iso-8859-1?q?=BC?=",
                TextEncoding::kCp437, U"Grüße\uFFFD¼"},
           // Unknown charsets and malformed words stay as they stand.
           Case{"=?x-unknown?q?x?= =?utf-8?x?y?= =?utf-8?q?=ZZ?= =?utf-8?q?a b?=",
                TextEncoding::kCp437,
                U"=?x-unknown?q?x?= =?utf-8?x?y?= =?utf-8?q?=ZZ?= =?utf-8?q?a b?="},
           Case{"=?utf-8?b?not*base64?= =?utf-8?q?open", TextEncoding::kCp437,
                U"=?utf-8?b?not*base64?= =?utf-8?q?open"},
           Case{"Subject: caf\xE9", TextEncoding::kLatin1, U"Subject: café"},
           Case{"=?us-ascii*en?q?plain?=", TextEncoding::kUtf8, U"plain"},
       }) {
    EXPECT_EQ(DecodeHeaderLine(c.line, c.encoding, charsets), c.shown) << c.line;
  }
}

}  // namespace
}  // namespace tolvar
