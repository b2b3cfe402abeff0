// Long work in a real terminal: the reading message is on the terminal while a pass over a
// large file runs, even with keys waiting, and those keys are dropped when it ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "e2e/harness/pty_session.h"
#include "e2e/harness/term_names.h"
#include "support/scratch_directory.h"

namespace tolvar::e2e {
namespace {

constexpr int64_t kMebibyte = 1024 * 1024;

// A Mailfile of a short mail and one of `mebibytes` lines of 1 MiB of NULs: holes, so that
// it costs the disk next to nothing.
void WriteMailfileWithAHugeMail(const std::string& path, int64_t mebibytes) {
  const std::string mails =
      "From: a@example.org\r\nSubject: short\r\n\r\nhello\r\n.\r\nFrom: b@example.org\r\n\r\n";
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(write(fd, mails.data(), mails.size()), static_cast<ssize_t>(mails.size()));
  for (int64_t line = 1; line <= mebibytes; ++line)
    ASSERT_EQ(pwrite(fd, "\n", 1, line * kMebibyte - 1), 1);
  ASSERT_EQ(pwrite(fd, ".\r\n", 3, mebibytes * kMebibyte), 3);
  close(fd);
}

class LongWorkInTerminal : public ::testing::TestWithParam<const char*> {
 protected:
  tolvar::testing::ScratchDirectory dir;
};

TEST_P(LongWorkInTerminal, PleaseWaitShowsDuringALongPassAndKeysTypedMeanwhileAreDropped) {
  WriteMailfileWithAHugeMail(dir.Path("BIG.TXT"), 1024);
  SessionOptions options;
  options.args = {dir.Path("BIG.TXT")};
  options.term = GetParam();
  options.workingDirectory = dir.Root();
  options.environment = {{"TOLVAR_DRIVE_C", dir.Root()}};
  PtySession session(options);
  ASSERT_TRUE(session.WaitForText(" Format: Mail/News (Folder)")) << session.ScreenText();
  // ESC typed right behind the answer: waiting, it must neither hold the screen back nor,
  // later, leave the viewer.
  session.Send("\r\033");
  ASSERT_TRUE(session.WaitUntil([](const PtySession& s) {
    return s.RowText(25).find("... please wait") != std::string::npos;
  })) << session.ScreenText();
  // Shown as the pass starts, before any progress.
  EXPECT_EQ(session.RowText(25),
            " Reading: C:\\BIG.TXT" + std::string(39, ' ') + "... please wait ...");
  ASSERT_TRUE(session.WaitForText(" Msg.# 1  of 2", std::chrono::seconds(60)))
      << session.ScreenText();
  // Once the program asks for a key again, an ESC it had kept would have been read.
  ASSERT_TRUE(session.WaitForKeyRead()) << session.ScreenText();
  EXPECT_TRUE(session.RowText(25).starts_with(" Msg.# 1  of 2")) << session.ScreenText();
}

INSTANTIATE_TEST_SUITE_P(Terms, LongWorkInTerminal, ::testing::Values("xterm-256color"),
                         TermTestName);

}  // namespace
}  // namespace tolvar::e2e
