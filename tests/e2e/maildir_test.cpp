// A Maildir named on the command line, in a real terminal: read at once as one source, one
// item a message file, and rewritten from its item list by removing the file of the message
// dropped alone.
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness/key_bytes.h"
#include "e2e/harness/pty_session.h"
#include "support/maildir_box.h"
#include "support/scratch_directory.h"

namespace tolvar::e2e {
namespace {

using tolvar::testing::FilesBelow;
using tolvar::testing::MaildirMessages;

TEST(MaildirInTerminal, TheMaildirOnTheCommandLineIsReadAndRewrittenAsWhatItIs) {
  tolvar::testing::ScratchDirectory dir;
  tolvar::testing::WriteMaildir(dir, "Mail");
  const auto before = FilesBelow(dir, "Mail");
  SessionOptions options;
  options.args = {dir.Path("Mail")};
  options.workingDirectory = dir.Root();
  options.environment = {{"TOLVAR_DRIVE_C", dir.Root()}};
  PtySession session(options);
  ASSERT_TRUE(session.WaitForText(" File# 1  of 5  Type: Maildir  File: C:\\Mail\\cur\\1700000100"))
      << session.ScreenText();
  EXPECT_TRUE(session.Contains("this is message 1.")) << session.ScreenText();
  EXPECT_FALSE(session.Contains("Format:"));

  session.Send(kRight);
  ASSERT_TRUE(session.WaitForText(" File# 2  of 5 ")) << session.ScreenText();
  session.Send(kDel);
  session.Send(kF6);
  ASSERT_TRUE(session.WaitForRow(2, "  5 messages in Maildir: C:\\Mail")) << session.ScreenText();
  session.Send(kF5);
  session.Send("y");
  ASSERT_TRUE(session.WaitForText(" File# 1  of 4  Type: Maildir ")) << session.ScreenText();
  auto after = FilesBelow(dir, "Mail");
  after.erase("TOLVAR.IDX");
  EXPECT_EQ(after, tolvar::testing::Without(before, {MaildirMessages()[1].file}));

  session.Send("\033");
  ASSERT_TRUE(session.WaitForRow(3, " Directory: C:\\")) << session.ScreenText();
  session.Send("\033\033");
  EXPECT_EQ(session.WaitExit(), 0);
}

}  // namespace
}  // namespace tolvar::e2e
