// Text as today's mail carries it, in a real terminal: items in UTF-8, Latin-1 and CP437 side
// by side read back as Unicode cells, UTF-8 host names in their columns, the status line's
// last column, and a resize that brings the whole screen back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

#include "e2e/harness/key_bytes.h"
#include "e2e/harness/pty_session.h"
#include "e2e/harness/term_names.h"
#include "support/mixed_charsets.h"
#include "support/scratch_directory.h"

namespace tolvar::e2e {
namespace {

using tolvar::testing::CharsetItem;
using tolvar::testing::kMixedCharsets;

class TextInTerminal : public ::testing::TestWithParam<const char*> {
 protected:
  SessionOptions Options(const std::string& file) const {
    SessionOptions options;
    options.args = {dir.Path(file)};
    options.term = GetParam();
    options.workingDirectory = dir.Root();
    options.environment = {{"TOLVAR_DRIVE_C", dir.Root()}};
    return options;
  }
  // A file of two items, the first of 40 numbered lines, not read before.
  SessionOptions LongItemOptions(const std::string& name = "NEWS.TXT") {
    std::string body;
    for (int i = 1; i <= 40; ++i) body += "line " + std::to_string(i) + "\r\n";
    dir.WriteFile(name, CharsetItem("From: a@example.org\r\nSubject: s\r\n", body) +
                            CharsetItem("From: b@example.org\r\nSubject: t\r\n", "x"));
    return Options(name);
  }
  // Past the format question to its first item, drawn whole: the status line is the last row
  // a page sends, and its hint the end of it.
  static bool ShowsTheLongItem(PtySession& session) {
    if (!session.WaitForText(" Format: Mail/News (Folder)")) return false;
    session.Send("\r");
    return session.WaitUntil(StatusLineShown(" Msg.# 1  of 2"));
  }
  static std::function<bool(const PtySession&)> StatusLineShown(std::string start) {
    return [start](const PtySession& s) {
      const std::string status = s.RowText(s.Rows());
      return status.starts_with(start) && status.ends_with("SPACE:Keys");
    };
  }
  tolvar::testing::ScratchDirectory dir;
};

TEST_P(TextInTerminal, EachItemShowsInItsOwnCharacterSet) {
  dir.WriteFile("MIXED.TXT", kMixedCharsets);
  PtySession session(Options("MIXED.TXT"));
  ASSERT_TRUE(session.WaitForText(" Format: Mail/News (Folder)")) << session.ScreenText();
  session.Send("\r");
  // The status line comes after the rows of a page.
  ASSERT_TRUE(session.WaitForText(" Msg.# 1  of 3")) << session.ScreenText();
  EXPECT_EQ(session.RowText(2), "From:       Jürgen Müller <jm@example.org>");
  EXPECT_EQ(session.RowText(4), "Subject: Grüße — UTF-8 test");
  EXPECT_EQ(session.RowText(6), "Grüße aus München — 日本");
  EXPECT_EQ(session.Cell(6, 21).text, "日");
  EXPECT_EQ(session.Cell(6, 21).width, 2);
  EXPECT_EQ(session.Cell(6, 23).text, "本");

  session.Send(kRight);
  ASSERT_TRUE(session.WaitForText(" Msg.# 2  of 3")) << session.ScreenText();
  EXPECT_EQ(session.RowText(2), "From:       François <fl@example.org>");
  EXPECT_EQ(session.RowText(4), "Subject: café");
  EXPECT_EQ(session.RowText(6), "François Lefèvre, Café crème");

  session.Send(kRight);
  ASSERT_TRUE(session.WaitForText(" Msg.# 3  of 3")) << session.ScreenText();
  EXPECT_EQ(session.RowText(6), "╔══╗ über       Tab");  // the tab reaches column 17
  EXPECT_EQ(session.Cell(6, 17).text, "T");
}

// The name field keeps its 12 columns for a UTF-8 name, and the status line shows the name in
// UTF-8 with column 80 blank after the hint.
TEST_P(TextInTerminal, Utf8NamesKeepTheirColumns) {
  const std::string name =
      "Gr\xC3\xBC\xC3\x9F"
      "e-aus-einer-sehr-langen-Mailbox-Datei.txt";
  dir.WriteFile(name, CharsetItem("From: a@example.org\r\nSubject: s\r\n", "text") +
                          CharsetItem("From: b@example.org\r\nSubject: t\r\n", "more"));
  PtySession session(Options(name));
  ASSERT_TRUE(session.WaitForText(" Format: Mail/News (Folder)")) << session.ScreenText();
  session.Send("\r");
  ASSERT_TRUE(session.WaitUntil(StatusLineShown(" Msg.# 1  of 2"))) << session.ScreenText();
  EXPECT_EQ(session.Row(25),
            " Msg.# 1  of 2  Type: News/Mail  File: C:\\Grüße-aus-einer-sehr-lange SPACE:Keys ");
  EXPECT_EQ(session.Cell(25, 80).text, " ");
  EXPECT_EQ(session.Cell(25, 79).text, "s");

  session.Send("\033");
  ASSERT_TRUE(session.WaitForRow(3, " Directory: C:\\")) << session.ScreenText();
  // The bottom row is the last the browser draws.
  ASSERT_TRUE(session.WaitUntil([](const PtySession& s) {
    return s.RowText(25).ends_with("Select:[ENTER]");
  })) << session.ScreenText();
  EXPECT_EQ(session.Row(4).substr(0, 14), "Grüße-a~.txt") << session.ScreenText();
  // The size ends in column 19 and the date begins in column 21, as for any name.
  EXPECT_EQ(session.Cell(4, 19).text, "4");
  EXPECT_EQ(session.Cell(4, 20).text, " ");
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(session.Cell(4, 21).text[0])));
}

// The terminal made smaller and larger again shows the whole screen, status line included,
// without a key.
TEST_P(TextInTerminal, AResizeBringsTheWholeScreenBack) {
  PtySession session(LongItemOptions());
  ASSERT_TRUE(ShowsTheLongItem(session)) << session.ScreenText();
  const std::string row22 = session.RowText(22);
  const std::string status = session.RowText(25);
  ASSERT_TRUE(session.ResizeAndWaitForRepaint(20, 80)) << session.ScreenText();
  ASSERT_TRUE(session.ResizeAndWaitForRepaint(25, 80)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForRow(25, status)) << session.ScreenText();
  EXPECT_EQ(session.RowText(22), row22);
  EXPECT_EQ(session.RowText(22), "line 17");
  EXPECT_EQ(session.Cell(25, 2).DosBackground(), 0);
}

// Made smaller, the terminal gets the whole screen at its new height at once, the status line
// on its last row; made larger again, the screen takes its height back.
TEST_P(TextInTerminal, TheResizeDrawsTheScreenAtTheHeightTheTerminalHas) {
  PtySession session(LongItemOptions());
  ASSERT_TRUE(ShowsTheLongItem(session)) << session.ScreenText();
  const std::string status = session.RowText(25);
  ASSERT_TRUE(session.ResizeAndWaitForRepaint(20, 80)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForRow(20, status)) << session.ScreenText();
  EXPECT_EQ(session.RowText(19), "line 14");
  EXPECT_EQ(session.Cell(20, 2).DosBackground(), 0);

  ASSERT_TRUE(session.ResizeAndWaitForRepaint(25, 80)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForRow(25, status)) << session.ScreenText();
  EXPECT_EQ(session.RowText(22), "line 17");
  EXPECT_EQ(session.RowText(20), "line 15");
}

// Without a height chosen the screen is as high as the terminal: the status line on its last
// row, and as many text rows above it as it has.
TEST_P(TextInTerminal, TheScreenIsAsHighAsTheTerminal) {
  for (const int rows : {50, 30, 10}) {
    SessionOptions options = LongItemOptions("ROWS" + std::to_string(rows) + ".TXT");
    options.rows = rows;
    PtySession session(options);
    ASSERT_TRUE(ShowsTheLongItem(session)) << rows << session.ScreenText();
    EXPECT_TRUE(session.RowText(rows).starts_with(" Msg.# 1  of 2")) << rows;
    EXPECT_EQ(session.Cell(rows, 2).DosBackground(), 0) << rows;
    // The item's header summary and a blank row come first, then its 40 lines.
    const int lastLineRow = std::min(rows - 1, 45);
    EXPECT_EQ(session.RowText(lastLineRow), "line " + std::to_string(lastLineRow - 5))
        << rows << session.ScreenText();
  }
}

INSTANTIATE_TEST_SUITE_P(Terms, TextInTerminal, ::testing::Values("xterm-256color", "screen"),
                         TermTestName);

}  // namespace
}  // namespace tolvar::e2e
