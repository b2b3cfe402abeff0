// An HTML page in a real terminal: converted by an outside converter on PATH, shown as
// text, and its converted text deleted or renamed when the viewer is left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/harness/key_bytes.h"
#include "e2e/harness/pty_session.h"
#include "support/fake_programs.h"
#include "support/scratch_directory.h"

namespace tolvar::e2e {
namespace {

// An HTML page is opened in the program on a pseudo-terminal, converted by a small sed script, and
// the viewer is left through each of its two offers for the converted text. The fixture's
// constructor lays out the page and the script, Options() points the program at them, and
// OpenAndLeave() drives the session up to the offer, where both tests take over with F6 or F7.
// Keys go out only after the screen they answer has appeared, and the disk is checked last.
class HtmlPageInTerminal : public ::testing::Test {
 protected:
  HtmlPageInTerminal() {
    dir.WriteFile("PAGE.HTM",
                  "<html><head><title>T</title></head>\r\n<body>\r\n"
                  "<p>Hello from the page</p>\r\n</body></html>\r\n");
    dir.MakeDirectory("bin");
    // Strips the tags, as the real converter would, and nothing more.
    tolvar::testing::WriteScript(dir.Path("bin/htmstrip"), "sed -e 's/<[^>]*>//g' \"$1\" > \"$2\"");
  }
  // Opens the page, converts it, and leaves the viewer at the delete/rename offer.
  void OpenAndLeave(PtySession& session) {
    // The ASSERT macros return from the function they stand in, so this helper has to return void.
    // A failure here ends the helper, not the test that called it.
    ASSERT_TRUE(session.WaitForText(" Format: ")) << session.ScreenText();
    session.Send("\r");
    ASSERT_TRUE(session.WaitForText("apparently HTML formattet -")) << session.ScreenText();
    session.Send("x");
    ASSERT_TRUE(session.WaitForText("Hello from the page")) << session.ScreenText();
    EXPECT_TRUE(session.Contains("TOL-TEMP.$$$"));
    session.Send("\033");
    ASSERT_TRUE(session.WaitForText("[F7]: RENAME Html-stripped text file"))
        << session.ScreenText();
  }
  SessionOptions Options() const {
    SessionOptions options;
    options.args = {"/h", dir.Path("PAGE.HTM")};
    options.workingDirectory = dir.Root();
    // C: is the scratch directory, which is why the listing reads "C:\". The script's bin comes
    // first on PATH so that it wins over an installed htmstrip; the rest of PATH stays because the
    // script needs sed.
    options.environment = {{"TOLVAR_DRIVE_C", dir.Root()},
                           {"PATH", dir.Path("bin") + ":" + std::getenv("PATH")}};
    return options;
  }
  tolvar::testing::ScratchDirectory dir;
};

TEST_F(HtmlPageInTerminal, TheConvertedTextIsDeletedOnLeaving) {
  PtySession session(Options());
  OpenAndLeave(session);
  session.Send(kF6);
  ASSERT_TRUE(session.WaitForText("-- confirm: [y]")) << session.ScreenText();
  session.Send("y");
  // The program deletes the file in its own process, so the disk is looked at only once the
  // listing shows that the viewer has been left.
  ASSERT_TRUE(session.WaitForRow(3, " Directory: C:\\")) << session.ScreenText();
  EXPECT_FALSE(dir.Exists("TOL-TEMP.$$$"));
  EXPECT_TRUE(dir.Exists("PAGE.HTM"));
}

TEST_F(HtmlPageInTerminal, TheConvertedTextIsRenamedOnLeaving) {
  // Taken beforehand, so that the first name typed at the prompt collides with an existing file.
  dir.WriteFile("TAKEN.TXT", "keep me\r\n");
  PtySession session(Options());
  OpenAndLeave(session);
  session.Send(kF7);
  ASSERT_TRUE(session.WaitForText("as (filename.ext only!):")) << session.ScreenText();
  session.Send("TAKEN.TXT\r");
  ASSERT_TRUE(session.WaitForText("exists - not renamed !")) << session.ScreenText();
  // ESC goes from the refused name back to the offer, where F7 can be tried again with a free
  // name.
  session.Send("\033");
  ASSERT_TRUE(session.WaitForText("[F7]: RENAME Html-stripped text file")) << session.ScreenText();
  session.Send(kF7);
  ASSERT_TRUE(session.WaitForText("as (filename.ext only!):")) << session.ScreenText();
  session.Send("PAGE.TXT\r");
  ASSERT_TRUE(session.WaitForRow(3, " Directory: C:\\")) << session.ScreenText();
  EXPECT_FALSE(dir.Exists("TOL-TEMP.$$$"));
  EXPECT_EQ(tolvar::testing::ReadFile(dir.Path("TAKEN.TXT")), "keep me\r\n");
  EXPECT_NE(tolvar::testing::ReadFile(dir.Path("PAGE.TXT")).find("Hello from the page"),
            std::string::npos);
}

// The shipped converter writes UTF-8, and the converted text is read so even when the items'
// charset is set to CP437.
TEST_F(HtmlPageInTerminal, AJapanesePageShowsEveryCharacter) {
  dir.WriteFile("JAPAN.HTM",
                "<html><head><meta charset=\"Shift_JIS\"></head>\r\n<body>\r\n"
                "<p>\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x79\x81\x5B\x83\x57</p>\r\n"
                "</body></html>\r\n");
  SessionOptions options = Options();
  options.args = {"/h", "/c-c", dir.Path("JAPAN.HTM")};
  options.environment = {{"TOLVAR_DRIVE_C", dir.Root()},
                         {"PATH", std::string(TOLVAR_OUTSIDE) + ":/usr/bin:/bin"}};
  PtySession session(options);
  ASSERT_TRUE(session.WaitForText(" Format: ")) << session.ScreenText();
  session.Send("\r");
  ASSERT_TRUE(session.WaitForText("apparently HTML formattet -")) << session.ScreenText();
  session.Send("x");
  ASSERT_TRUE(session.WaitForText("TOL-TEMP.$$$")) << session.ScreenText();
  EXPECT_TRUE(session.WaitForText("日本語のページ")) << session.ScreenText();
}

}  // namespace
}  // namespace tolvar::e2e
