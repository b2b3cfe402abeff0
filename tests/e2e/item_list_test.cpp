// The item list in a real terminal: its arrows and highlight, and the rewrites it starts,
// whose results are read again from the disk and by the program itself.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "e2e/harness/key_bytes.h"
#include "e2e/harness/pty_session.h"
#include "e2e/harness/term_names.h"
#include "mailfile/index_format.h"
#include "support/mbox_mails.h"
#include "support/scratch_directory.h"

namespace tolvar::e2e {
namespace {

// Numbered mails are written to a Mailfile, marked and rewritten through the item list, and the
// result is compared byte for byte with mails built by the same generator. The usual path is
// Start() to the first item, OpenList() with F6, marks and a Confirm(), then the wait for the
// screen that follows the rewrite. Expected contents are sums of Note() and Notes(), so a change
// to the mail text changes input and expectation together. Index files are checked by their record
// count, or by letting a second session open the Mailfile from them.
std::string Note(int n) {
  return "From: writer" + std::to_string(n) + "@example.org\r\nTo: me@example.org\r\n" +
         "Subject: note " + std::to_string(n) + "\r\nDate: 9 Dec 2026\r\n\r\nHello,\r\n\r\n" +
         "text of note " + std::to_string(n) + "\r\n.\r\n";
}

// Both ends are included: Notes(3, 5) is notes 3, 4 and 5. With first above last the result is
// empty.
std::string Notes(int first, int last) {
  std::string text;
  for (int n = first; n <= last; ++n) text += Note(n);
  return text;
}

// The count is derived from the file's length alone. Where that gives no count the result is -1,
// which no expected number of items equals.
int IndexedItems(const std::string& index) {
  return static_cast<int>(IndexRecordCount(static_cast<int64_t>(index.size())).value_or(-1));
}

class ItemListInTerminal : public ::testing::TestWithParam<const char*> {
 protected:
  SessionOptions Options(const std::string& name = "NEWS.TXT") const {
    SessionOptions options;
    options.args = {dir.Path(name)};
    options.term = GetParam();
    options.workingDirectory = dir.Root();
    options.environment = {{"TOLVAR_DRIVE_C", dir.Root()}};
    return options;
  }
  // Opens the Mailfile, through the format menu when it has no index yet.
  void Start(PtySession& session, int items, bool indexed = false) {
    // With `indexed` set no key is sent, so a format menu that came up would stay there and the
    // wait below would fail.
    if (!indexed) {
      ASSERT_TRUE(session.WaitForText(" Format: Mail/News (Folder)")) << session.ScreenText();
      session.Send("\r");
    }
    // The blank after the count is part of the match: without it "of 1" would also be found in "of
    // 12".
    ASSERT_TRUE(session.WaitForText(" Msg.# 1  of " + std::to_string(items) + " "))
        << session.ScreenText();
  }
  // The program opens `name` again from its index: straight to the first item.
  void ExpectReadAgain(const std::string& name, int items) {
    // A second process on the same files. Callers close their own session's block first, so the
    // two do not run side by side.
    PtySession again(Options(name));
    Start(again, items, true);
    EXPECT_FALSE(again.Contains("Format:"));
    again.Send("\033");
    EXPECT_TRUE(again.WaitForRow(3, " Directory: C:\\")) << again.ScreenText();
  }
  void OpenList(PtySession& session) {
    session.Send(kF6);
    ASSERT_TRUE(session.WaitForText("[SPACE]:more KEYS")) << session.ScreenText();
  }
  // Answers a confirmation once its question is shown.
  void Confirm(PtySession& session, std::string_view key, std::string_view question) {
    // `question` need only be a part of the text on the screen. It has to appear before the "y"
    // goes out, or the key could reach the list instead.
    session.Send(key);
    ASSERT_TRUE(session.WaitForText(question)) << session.ScreenText();
    session.Send("y");
  }
  // Three ESCs lead out: viewer to listing, listing to the exit question, and that question to the
  // end of the program. WaitExit() without a status does not equal 0, so a program that hangs
  // fails here too.
  void Leave(PtySession& session) {
    session.Send("\033");
    ASSERT_TRUE(session.WaitForRow(3, " Directory: C:\\")) << session.ScreenText();
    session.Send("\033");
    ASSERT_TRUE(session.WaitForText("[ESC] to exit Tolvar")) << session.ScreenText();
    session.Send("\033");
    EXPECT_EQ(session.WaitExit(), 0);
  }

  tolvar::testing::ScratchDirectory dir;
};

TEST_P(ItemListInTerminal, TheListShowsItsArrowsAndItsHighlight) {
  dir.WriteFile("NEWS.TXT", Notes(1, 3));
  PtySession session(Options());
  Start(session, 3);
  OpenList(session);
  EXPECT_EQ(session.RowText(2), "  3 Mail/News items in File: C:\\NEWS.TXT");
  // The arrows are three bytes each in UTF-8, and substr counts bytes: 1 + 3 + 4 + 3 + 5 makes the
  // 16 compared below.
  const std::string down = "\xE2\x86\x93", up = "\xE2\x86\x91";
  EXPECT_EQ(session.RowText(3).substr(0, 16), "-" + down + "No.-" + down + "Date:");
  EXPECT_EQ(session.RowText(24).substr(0, 16), "-" + up + "No.-" + up + "Date:");
  const std::string keys = " [PgUp/PgDn],[" + down + "/" + up + "]:Scroll";
  EXPECT_EQ(session.RowText(25).substr(0, keys.size()), keys);
  EXPECT_EQ(session.RowText(4).substr(0, 4), "0001");
  // Items start on row 4, so this compares the first item, under the highlight, with the second
  // one at the same column.
  EXPECT_EQ(session.Cell(4, 40).DosBackground(), 0);  // highlighted
  EXPECT_EQ(session.Cell(5, 40).DosBackground(), 7);
  session.Send(kDown);
  session.Send("\r");
  ASSERT_TRUE(session.WaitForText(" Msg.# 2  of 3")) << session.ScreenText();
  Leave(session);
}

// F5 deletes the =d= items and reads the Mailfile again; F9 keeps only the *** items.
TEST_P(ItemListInTerminal, DeleteAndExtractRewriteTheMailfile) {
  dir.WriteFile("NEWS.TXT", Notes(1, 5));
  {
    PtySession session(Options());
    Start(session, 5);
    OpenList(session);
    // Down first, so that the mark falls on note 2 and the deletion has to close a gap in the
    // middle of the file.
    session.Send(kDown);
    session.Send(kDel);
    Confirm(session, kF5, "and RELOAD Mailfile -- Confirm: [y]");
    ASSERT_TRUE(session.WaitForText(" Msg.# 1  of 4 ")) << session.ScreenText();
    EXPECT_EQ(dir.ReadFile("NEWS.TXT"), Note(1) + Notes(3, 5));
    EXPECT_EQ(IndexedItems(dir.ReadFile("NEWS.T_X")), 4);

    // Note 2 is gone, so item 2 of the reloaded Mailfile is note 3. It is marked in the viewer
    // this time, and the list's F9 must honour that mark.
    session.Send(kRight);
    ASSERT_TRUE(session.WaitForText(" Msg.# 2  of 4 ")) << session.ScreenText();
    session.Send(kIns);
    OpenList(session);
    session.Send(kRight);  // ignored on the list
    Confirm(session, kF9, "& RELOAD -- Confirm:[y]");
    ASSERT_TRUE(session.WaitForText(" Msg.# 1  of 1 ")) << session.ScreenText();
    EXPECT_TRUE(session.WaitForRow(4, "Subject: note 3")) << session.ScreenText();
    Leave(session);
  }
  EXPECT_EQ(dir.ReadFile("NEWS.TXT"), Note(3));
  // The work files of both rewrites must be gone once the program has ended.
  EXPECT_FALSE(dir.Exists("Tol2temp.$$$"));
  EXPECT_FALSE(dir.Exists("Tol2indx.$$$"));
}

// An mbox is offered as what it is, one item a message; Del and F5 leave every other message
// byte for byte, without a "." line.
TEST_P(ItemListInTerminal, AnMboxIsRewrittenMessageForMessage) {
  const std::vector<std::string> messages = tolvar::testing::MboxMessages();
  dir.WriteFile("INBOX", tolvar::testing::Joined(messages));
  PtySession session(Options("INBOX"));
  ASSERT_TRUE(session.WaitForText(" Format: Mail-fuzzy,-Digest")) << session.ScreenText();
  session.Send("\r");
  ASSERT_TRUE(session.WaitForText(" Msg.# 1  of 9 ")) << session.ScreenText();
  session.Send(kRight);
  ASSERT_TRUE(session.WaitForText(" Msg.# 2  of 9 ")) << session.ScreenText();
  session.Send(kDel);
  OpenList(session);
  Confirm(session, kF5, "and RELOAD Mailfile -- Confirm: [y]");
  ASSERT_TRUE(session.WaitForText(" Msg.# 1  of 8 ")) << session.ScreenText();
  std::vector<std::string> kept = messages;
  kept.erase(kept.begin() + 1);
  EXPECT_EQ(dir.ReadFile("INBOX"), tolvar::testing::Joined(kept));
  Leave(session);
}

// F7 keeps the *** items and returns to the directory listing.
TEST_P(ItemListInTerminal, ExtractAndExitReturnsToTheDirectory) {
  dir.WriteFile("NEWS.TXT", Notes(1, 4));
  {
    PtySession session(Options());
    Start(session, 4);
    OpenList(session);
    session.Send(kIns);
    // Ins leaves the highlight where it is, so two Downs lead from item 1 to item 3; notes 1 and 3
    // are the ones expected below.
    session.Send(kDown);
    session.Send(kDown);
    session.Send(kIns);
    Confirm(session, kF7, "and EXIT -- Confirm:[y]");
    ASSERT_TRUE(session.WaitForRow(3, " Directory: C:\\")) << session.ScreenText();
  }
  EXPECT_EQ(dir.ReadFile("NEWS.TXT"), Note(1) + Note(3));
  ExpectReadAgain("NEWS.TXT", 2);
}

// F8 extracts the *** items to a file named at the prompt; F4 joins the rest to it and
// removes the Mailfile.
TEST_P(ItemListInTerminal, JoinsAppendToTheTargetChosenAtThePrompt) {
  dir.WriteFile("NEWS.TXT", Notes(1, 4));
  {
    PtySession session(Options());
    Start(session, 4);
    OpenList(session);
    session.Send(kDown);
    session.Send(kIns);
    Confirm(session, kF8, "EXTRACT *** ONLY to a file");
    ASSERT_TRUE(session.WaitForText(" Append to: ")) << session.ScreenText();
    session.Send(" ");
    ASSERT_TRUE(session.WaitForText("New [d:\\path\\]Filename for copy:")) << session.ScreenText();
    session.Send("saved.txt\r");
    ASSERT_TRUE(session.WaitForText(" Append to: C:\\saved.txt")) << session.ScreenText();
    session.Send("\r");
    ASSERT_TRUE(session.WaitForText(" Msg.# 1  of 3 ")) << session.ScreenText();
    EXPECT_EQ(dir.ReadFile("saved.txt"), Note(2));
    EXPECT_EQ(dir.ReadFile("NEWS.TXT"), Note(1) + Notes(3, 4));

    session.Send(kDel);
    OpenList(session);
    Confirm(session, kF4, "JOIN ALL other TO A FILE");
    ASSERT_TRUE(session.WaitForText(" Append to: C:\\saved.txt")) << session.ScreenText();
    session.Send("\r");
    ASSERT_TRUE(session.WaitForRow(3, " Directory: C:\\")) << session.ScreenText();
  }
  EXPECT_EQ(dir.ReadFile("NEWS.TXT"), "");  // left empty for a deliverer that opened it
  EXPECT_FALSE(dir.Exists("NEWS.T_X"));
  EXPECT_EQ(dir.ReadFile("saved.txt"), Note(2) + Notes(3, 4));
  EXPECT_EQ(IndexedItems(dir.ReadFile("SAVED.T_X")), 3);
  ExpectReadAgain("saved.txt", 3);
}

INSTANTIATE_TEST_SUITE_P(Terms, ItemListInTerminal, ::testing::Values("xterm-256color", "xterm"),
                         TermTestName);

}  // namespace
}  // namespace tolvar::e2e
