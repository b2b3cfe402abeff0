// A Mailfile read in a real terminal: opened from the command line, items marked, left, and
// opened again from its index with the marks kept.
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness/pty_session.h"
#include "e2e/harness/term_names.h"
#include "reader/index_format.h"
#include "support/scratch_directory.h"

namespace tolvar::e2e {
namespace {

constexpr const char* kRight = "\033OC";
constexpr const char* kIns = "\033[2~";
constexpr const char* kDel = "\033[3~";

std::string Mails(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) {
    text += "From: writer" + std::to_string(n) + "@example.org\r\nTo: me@example.org\r\n" +
            "Subject: note " + std::to_string(n) + "\r\nDate: 9 Dec 2026\r\n\r\nHello,\r\n\r\n" +
            "text of note " + std::to_string(n) + "\r\n.\r\n";
  }
  return text;
}

class MailfileInTerminal : public ::testing::TestWithParam<const char*> {
 protected:
  SessionOptions Options() const {
    SessionOptions options;
    options.args = {dir.Path("NEWS.TXT")};
    options.term = GetParam();
    options.workingDirectory = dir.Root();
    options.environment = {{"TOLVAR_DRIVE_C", dir.Root()}};
    return options;
  }
  tolvar::testing::ScratchDirectory dir;
};

TEST_P(MailfileInTerminal, MarksSurviveLeavingAndReopening) {
  dir.WriteFile("NEWS.TXT", Mails(3));
  {
    PtySession session(Options());
    ASSERT_TRUE(session.WaitForText(" Format: Mail/News (Folder)")) << session.ScreenText();
    session.Send("\r");
    ASSERT_TRUE(session.WaitForText(" Msg.# 1  of 3  Type: News/Mail  File: C:\\NEWS.TXT"))
        << session.ScreenText();
    EXPECT_EQ(session.RowText(2), "From:       writer1@example.org");
    EXPECT_EQ(session.Cell(25, 2).DosBackground(), 0);  // the status line is highlighted
    session.Send(kDel);
    session.Send(kRight);
    ASSERT_TRUE(session.WaitForText(" Msg.# 2  of 3")) << session.ScreenText();
    EXPECT_EQ(session.RowText(8), "text of note 2");
    session.Send(kIns);
    session.Send("\033");
    ASSERT_TRUE(session.WaitForRow(3, " Directory: C:\\")) << session.ScreenText();
    session.Send("\033");
    ASSERT_TRUE(session.WaitForText("[ESC] to exit Tolvar"));
    session.Send("\033");
    EXPECT_EQ(session.WaitExit(), 0);
  }
  const std::string index = dir.ReadFile("NEWS.T_X");
  ASSERT_EQ(index.size(), static_cast<size_t>(IndexLength(3)));
  EXPECT_EQ(index.substr(MarkCodeOffset(1), 3), "-d-");
  EXPECT_EQ(index.substr(MarkCodeOffset(2), 3), "-*-");
  EXPECT_EQ(index.substr(MarkCodeOffset(3), 3), "-.-");

  PtySession again(Options());
  // A valid index: straight to the first item, without the format menu.
  ASSERT_TRUE(again.WaitForText(" Msg.# 1  of 3  Type: News/Mail")) << again.ScreenText();
  EXPECT_FALSE(again.Contains("Format:"));
  again.Send("\033");
  ASSERT_TRUE(again.WaitForRow(3, " Directory: C:\\")) << again.ScreenText();
  EXPECT_EQ(dir.ReadFile("NEWS.T_X"), index);  // the marks were written back unchanged
}

INSTANTIATE_TEST_SUITE_P(Terms, MailfileInTerminal, ::testing::Values("xterm-256color", "xterm"),
                         TermTestName);

}  // namespace
}  // namespace tolvar::e2e
