// A MIME mail in a real terminal: Ctrl+F6, as the terminal sends it, switches between the
// decoded view and the raw one, and the status line names the view in force.
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness/key_bytes.h"
#include "e2e/harness/pty_session.h"
#include "e2e/harness/term_names.h"
#include "support/mime_mails.h"
#include "support/scratch_directory.h"

namespace tolvar::e2e {
namespace {

// Opens one quoted-printable Latin-1 mail from a scratch directory in the program and toggles its
// view twice, from decoded to raw and back. The parameter becomes the session's terminal type, so
// the same path is walked once for each type named at the end. Each step first waits for wording
// that belongs to the view expected next, and then reads the tag on row 25, so a check doesn't run
// against a half-drawn screen.
class MimeViewInTerminal : public ::testing::TestWithParam<const char*> {
 protected:
  tolvar::testing::ScratchDirectory dir;
};

TEST_P(MimeViewInTerminal, CtrlF6SwitchesBetweenTheDecodedAndTheRawView) {
  // The literal is cut after \xE9 because a hex escape swallows each hex digit that follows:
  // joined to the next "e" it would be one escape, \xE9e, too large for a char.
  dir.WriteFile("NEWS.TXT",
                "From: writer@example.org\r\nTo: me@example.org\r\nSubject: latin\r\n"
                "Date: 9 Dec 2026\r\nMIME-Version: 1.0\r\n"
                "Content-Type: text/plain; charset=iso-8859-1\r\n"
                "Content-Transfer-Encoding: quoted-printable\r\n\r\n" +
                    tolvar::testing::QuotedPrintable("Une phrase accentu\xE9"
                                                     "e, d\xE9j\xE0 vue.\n"));
  SessionOptions options;
  options.args = {dir.Path("NEWS.TXT")};
  options.term = GetParam();
  options.workingDirectory = dir.Root();
  options.environment = {{"TOLVAR_DRIVE_C", dir.Root()}};
  PtySession session(options);
  ASSERT_TRUE(session.WaitForText(" Format: Mail/News (Folder)")) << session.ScreenText();
  session.Send("\r");
  // Two steps must both work for this text to appear: =E9 turned back into byte E9, and that byte
  // read as Latin-1 é.
  ASSERT_TRUE(session.WaitForText("Une phrase accentuée, déjà vue.")) << session.ScreenText();
  EXPECT_NE(session.RowText(25).find("[decoded]"), std::string::npos) << session.RowText(25);

  session.Send(kCtrlF6);
  ASSERT_TRUE(session.WaitForText("Une phrase accentu=E9e, d=E9j=E0 vue.")) << session.ScreenText();
  EXPECT_NE(session.RowText(25).find("[raw]"), std::string::npos) << session.RowText(25);
  // The wait above shows that the raw text has come; this shows that the decoded text has gone
  // from the screen.
  EXPECT_FALSE(session.Contains("accentuée"));

  session.Send(kCtrlF6);
  ASSERT_TRUE(session.WaitForText("Une phrase accentuée, déjà vue.")) << session.ScreenText();
  EXPECT_NE(session.RowText(25).find("[decoded]"), std::string::npos) << session.RowText(25);
  session.Send("\033");
  ASSERT_TRUE(session.WaitForRow(3, " Directory: C:\\")) << session.ScreenText();
}

INSTANTIATE_TEST_SUITE_P(Terms, MimeViewInTerminal, ::testing::Values("xterm-256color", "xterm"),
                         TermTestName);

}  // namespace
}  // namespace tolvar::e2e
