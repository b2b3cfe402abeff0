// The item list's From/To and Subject columns as the viewer shows the same fields: encoded
// words decoded, also where the index cut one short, and 8-bit text read in the item's
// charset; each field cut to its column by shown width. The index keeps its bytes.
#include <gtest/gtest.h>

#include <string>

#include "start/viewer_tool_wiring.h"
#include "support/mixed_charsets.h"
#include "support/viewer_session.h"
#include "text/cp437.h"

namespace tolvar {
namespace {

using testing::CharsetItem;

// 20 wide characters in base64 UTF-8: more than the 69 bytes of the index's subject field.
const std::string kLongSubject =
    "=?UTF-8?B?5bGx55Sw5aSq6YOO5bGx55Sw5aSq6YOO5bGx55Sw5aSq6YOO5bGx55Sw5aSq6YOO5bGx55Sw5aSq6YOO?=";
// "x" and 12 wide characters: 25 columns, for the sender's 20.
const std::string kWideSender = "=?utf-8?b?eOWxseeUsOWkqumDjuWxseeUsOWkqumDjuWxseeUsOWkqumDjg==?=";

const std::string kListed =
    "From: z@example.org\r\nTo: =?utf-8?q?Z=C3=BCrich_B=C3=BCro?= <z@example.org>\r\n"
    "Subject: to\r\nDate: Mon, 7 Dec 2026 10:00:00\r\n\r\nx\r\n\r\n.\r\n" +
    testing::kMixedCharsets +
    CharsetItem("From: J\xFCrgen M\xFCller <jm@example.org>\r\nSubject: " + kLongSubject +
                    "\r\nContent-Type: text/plain; charset=ISO-8859-1\r\n",
                "body") +
    CharsetItem("From: " + kWideSender + "\r\nSubject: =?KOI8-R?B?8NLJ18XU?= plain\r\n", "x") +
    testing::kHostCharsets;

// A row of the list, as the terminal shows it.
struct ListViewed : testing::Viewed {
  explicit ListViewed(const std::string& keys = "<F6>") {
    tools = BuiltViewerTools();
    f.tree.WriteFile("LISTED.TXT", kListed);
    Open("LISTED.TXT", keys);
  }
  std::string Row(int row) const { return f.console.RowUtf8(row); }
  // The sender (or recipient) column and the subject column of a row.
  std::string Person(int row) const { return Columns(row, 19, 20); }
  std::string Subject(int row) const { return Columns(row, 40, 34); }
  std::string Columns(int row, int first, int count) const {
    std::u32string chars;
    for (int column = first; column < first + count; ++column) {
      chars += f.console.At(row, column).ch;
      if (f.console.At(row, column).width == 2) ++column;  // it takes the next one too
    }
    std::string utf8;
    for (char32_t ch : chars) AppendUtf8(utf8, ch);
    return utf8;
  }
};

TEST(ItemListHeaders, ShowEachFieldAsTheViewerDoes) {
  ListViewed v;
  struct Case {
    int row;
    const char* person;
    const char* subject;
  };
  for (const Case& c : {
           Case{5, "Jürgen Müller <jm@ex", "Grüße — UTF-8 test                "},
           Case{6, "François <fl@example", "café                              "},
           Case{7, "dos@example.org     ", "boxes                             "},
           // The index cut the encoded subject short: it is read from the Mailfile.
           Case{8, "Jürgen Müller <jm@ex", "山田太郎山田太郎山田太郎山田太郎山"},
           // A wide character that would reach beyond the column leaves a blank.
           Case{9, "x山田太郎山田太郎山 ", "Привет plain                      "},
           Case{10, "ivan@example.ru     ", "Привет                            "},
           Case{11, "anna@example.pl     ", "Łódź                              "},
           Case{12, "山田 <yamada@example", "jis                               "},
       }) {
    EXPECT_EQ(v.Person(c.row), c.person) << c.row;
    EXPECT_EQ(v.Subject(c.row), c.subject) << c.row;
  }
  // The other columns stay where they were.
  EXPECT_EQ(v.Row(8).substr(0, 18), "0005   7 Dec 2026 ");
}

TEST(ItemListHeaders, TheRecipientColumnIsDecodedTooAndTheIndexKeepsItsBytes) {
  ListViewed v("<F6><F6><Down>");
  EXPECT_EQ(v.Person(4), "Zürich Büro <z@examp");
  EXPECT_EQ(v.Person(5), "reader@example.org  ");
  const std::string index = v.f.tree.ReadFile("LISTED.T_X");
  EXPECT_NE(index.find(kLongSubject.substr(0, 40)), std::string::npos);
  EXPECT_NE(index.find("J\xFCrgen M\xFC"), std::string::npos);
}

}  // namespace
}  // namespace tolvar
