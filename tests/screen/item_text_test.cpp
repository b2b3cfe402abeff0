// The items' text as the viewer shows it: each item in its own character set, encoded words
// in its header decoded, tabs expanded, wide characters in two columns; the bytes of the
// file, its index and the display lines stay as they are.
#include <gtest/gtest.h>

#include <string>

#include "support/mixed_charsets.h"
#include "support/viewer_session.h"

namespace tolvar {
namespace {

using testing::Viewed;

// A row as the terminal shows it, without its trailing blanks.
std::string Shown(const Viewed& v, int row) {
  std::string text = v.f.console.RowUtf8(row);
  return text.erase(text.find_last_not_of(' ') + 1);
}

// The mixed Mailfile opened on the keys given.
struct MixedViewed : Viewed {
  explicit MixedViewed(const std::string& keys, CharsetChoice choice = CharsetChoice::kAuto) {
    f.tree.WriteFile("MIXED.TXT", testing::kMixedCharsets);
    s().DisplayCharset = choice;
    Open("MIXED.TXT", keys);
  }
};

TEST(ItemText, EachItemIsShownInItsOwnCharacterSet) {
  MixedViewed utf8("");
  EXPECT_EQ(utf8.s().ItemEncoding, TextEncoding::kUtf8);
  EXPECT_EQ(Shown(utf8, 2), "From:       Jürgen Müller <jm@example.org>");
  EXPECT_EQ(Shown(utf8, 4), "Subject: Grüße — UTF-8 test");
  EXPECT_EQ(Shown(utf8, 6), "Grüße aus München — 日本");
  EXPECT_EQ(utf8.f.console.At(6, 21).width, 2);

  MixedViewed latin("<Right>");
  EXPECT_EQ(latin.s().ItemEncoding, TextEncoding::kLatin1);
  EXPECT_EQ(Shown(latin, 2), "From:       François <fl@example.org>");
  EXPECT_EQ(Shown(latin, 4), "Subject: café");
  EXPECT_EQ(Shown(latin, 6), "François Lefèvre, Café crème");

  MixedViewed dos("<Right><Right>");
  EXPECT_EQ(dos.s().ItemEncoding, TextEncoding::kCp437);
  EXPECT_EQ(Shown(dos, 6), "╔══╗ über       Tab");  // the tab reaches column 17
}

// The host charsets' Mailfile opened on the keys given.
struct HostViewed : Viewed {
  explicit HostViewed(const std::string& keys, const std::string& undeclared = {}) {
    f.tree.WriteFile("HOST.TXT", testing::kHostCharsets);
    s().UndeclaredCharset = undeclared;
    Open("HOST.TXT", keys);
  }
};

TEST(ItemText, EveryCharsetTheHostKnowsIsShownAsDeclared) {
  struct Case {
    const char* keys;
    const char* from;
    const char* subject;
    const char* body;
  };
  for (const Case& c : {
           Case{"", "From:       ivan@example.ru", "Subject: Привет", "Привет, мир!"},
           Case{"<Right>", "From:       anna@example.pl", "Subject: Łódź", "Zażółć gęślą jaźń"},
           Case{"<Right><Right>", "From:       山田 <yamada@example.jp>", "Subject: jis", "a山田b"},
           Case{"<Right><Right><Right>", "From:       sjis@example.jp", "Subject: sjis",
                "山田 san"},
       }) {
    HostViewed v(c.keys);
    EXPECT_EQ(Shown(v, 2), c.from) << c.keys;
    EXPECT_EQ(Shown(v, 4), c.subject) << c.keys;
    EXPECT_EQ(Shown(v, 6), c.body) << c.keys;
  }
  HostViewed jis("<Right><Right>");
  EXPECT_EQ(jis.s().ItemText[6], "a\x1B$B;3ED\x1B(Bb");  // the bytes stay as they are
  EXPECT_EQ(jis.f.console.At(6, 2).width, 2);
}

TEST(ItemText, AnUndeclaredTextThatIsNotUtf8IsCp437UnlessTheSettingNamesACharset) {
  const std::string keys = "<Right><Right><Right><Right>";
  EXPECT_EQ(Shown(HostViewed(keys), 6), "╧≡ΦΓσ≥");
  EXPECT_EQ(Shown(HostViewed(keys, "windows-1251"), 6), "Привет");
  // A declared charset and UTF-8 still win.
  EXPECT_EQ(Shown(HostViewed("", "windows-1251"), 6), "Привет, мир!");
  MixedViewed utf8("");
  EXPECT_EQ(Shown(utf8, 6), "Grüße aus München — 日本");
}

// A subject folded into several encoded words is one line, decoded; every line of a folded
// To: and Cc: is shown.
TEST(ItemText, TheSummaryDecodesAFoldedSubjectAndKeepsEveryRecipientLine) {
  Viewed v;
  v.f.tree.WriteFile(
      "FOLDED.TXT",
      testing::CharsetItem("From: a@example.org\r\nCc: =?utf-8?q?J=C3=BCrgen?= <j@example.org>,\r\n"
                           "\tb@example.org\r\nSubject: =?UTF-8?B?5bGx55Sw5aSq6YOO?=\r\n"
                           " =?UTF-8?B?44GV44KT?= =?KOI8-R?B?8NLJ18XU?=\r\n",
                           "body") +
          testing::CharsetItem("From: b@example.org\r\nSubject: two\r\n", "x"));
  v.Open("FOLDED.TXT", "");
  EXPECT_EQ(Shown(v, 1), "Date:       Mon, 7 Dec 2026 10:00:00");
  EXPECT_EQ(Shown(v, 2), "From:       a@example.org");
  EXPECT_EQ(Shown(v, 3), "To:         reader@example.org");
  EXPECT_EQ(Shown(v, 4), "Cc:         Jürgen <j@example.org>,");
  EXPECT_EQ(Shown(v, 5), "            b@example.org");
  EXPECT_EQ(Shown(v, 6), "Subject: 山田太郎さんПривет");
  EXPECT_EQ(Shown(v, 8), "body");
}

TEST(ItemText, TheDisplayLinesAndTheIndexKeepTheBytesOfTheFile) {
  MixedViewed dos("<Right><Right>");
  EXPECT_EQ(dos.s().ItemText[6],
            "\xC9\xCD\xCD\xBB \x81"
            "ber\tTab");
  EXPECT_NE(dos.f.tree.ReadFile("MIXED.T_X").find("=?utf-8?b?R3LDvMOfZSDigJQgVVRGLTggdGVzdA==?="),
            std::string::npos);
  MixedViewed first("");
  EXPECT_EQ(first.s().HdrFrom, "From:       =?utf-8?q?J=C3=BCrgen_M=C3=BCller?= <jm@example.org>");
}

TEST(ItemText, ASearchFindsTypedTextInEveryCharacterSet) {
  // A typed "ü" is the CP437 byte 129, "è" 138: each is found as the item shows it.
  struct Case {
    const char* keys;
    const char* found;
  };
  for (const Case& c : {Case{"<F7>M\x81nchen<Enter><Enter>", "Grüße aus München — 日本"},
                        Case{"<Right><F7>cr\x8Ame<Enter><Enter>", "François Lefèvre, Café crème"},
                        Case{"<Right><Right><F7>\x81"
                             "ber<Enter><Enter>",
                             "╔══╗ über       Tab"},
                        Case{"<F7>Gr\x81\xE1"
                             "e<Enter><Enter>",
                             "Subject: Grüße — UTF-8 test"}}) {
    MixedViewed v(c.keys);
    EXPECT_EQ(Shown(v, v.f.console.CursorRow()), c.found) << c.keys;
    EXPECT_EQ(v.f.console.Bells().back(), (Bell{400, 2})) << c.keys;
  }
}

TEST(ItemText, TheCharsetChoiceOverridesWhatTheItemSays) {
  MixedViewed dos("", CharsetChoice::kCp437);
  EXPECT_EQ(Shown(dos, 6).substr(0, 8), "Gr├╝");
}

TEST(ItemTextWidth, WideCharactersAreCutByColumns) {
  Viewed v;
  std::string wide;
  for (int i = 0; i < 50; ++i) wide += "\xE6\x97\xA5";  // 100 columns
  v.f.tree.WriteFile("WIDE.TXT", wide + "\r\n");
  v.s().SetSourceType(SourceType::Html);
  v.Open("WIDE.TXT", "");
  EXPECT_EQ(v.s().ItemText[1].size(), 40u * 3);
  EXPECT_EQ(v.s().ItemText[2].size(), 10u * 3);
  EXPECT_EQ(v.f.console.At(1, 79).width, 2);
  EXPECT_EQ(v.f.console.At(2, 21).ch, U' ');
}

// An item shown from the file, line by line, is cut by columns too.
TEST(ItemTextWidth, ALongItemIsCutByColumns) {
  Viewed v;
  std::string umlauts;
  for (int i = 0; i < 100; ++i) umlauts += "\xC3\xBC";
  v.f.tree.WriteFile("LONG.TXT", umlauts + "\r\nplain\r\n");
  v.s().SetSourceType(SourceType::Html);
  v.f.program->freeMemory = 32767 + 84 * 99;  // too little for 100 display lines
  v.Open("LONG.TXT", "");
  EXPECT_EQ(v.s().LongItem, 1);
  EXPECT_EQ(v.s().ItemEncoding, TextEncoding::kUtf8);
  std::string shown;
  for (int i = 0; i < 80; ++i) shown += "ü";
  EXPECT_EQ(Shown(v, 1), shown);
  EXPECT_EQ(Shown(v, 2), "plain");
}

}  // namespace
}  // namespace tolvar
