// The viewer's output keys in a real terminal: marked text appended to a file and the file
// opened in the editor, a reply created and quoted into, a marked Base64 part decoded by the
// shipped wrapper, and the marked text printed through a port that is a file.
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness/key_bytes.h"
#include "e2e/harness/pty_session.h"
#include "support/fake_programs.h"
#include "support/scratch_directory.h"

namespace tolvar::e2e {
namespace {

using tolvar::testing::ReadFile;

const std::string kSamples = std::string(TOLVAR_FIXTURES) + "/outside/";

std::string Mail(int n, const std::string& body) {
  return "From: writer" + std::to_string(n) + "@example.org\r\nTo: reader@example.org\r\n" +
         "Subject: note " + std::to_string(n) + "\r\nDate: 9 Dec 2026\r\n\r\nHello,\r\n\r\n" +
         body + ".\r\n";
}

// Two mails; the first one shows its header summary on rows 1 to 4, then a blank row, a
// greeting, a blank row, and its body from row 8 on.
std::string Mailfile(const std::string& firstBody) {
  return Mail(1, firstBody) + Mail(2, "second mail\r\n");
}

// A marked row is drawn highlighted: black behind it.
bool Marked(const PtySession& session, int row) {
  return session.Cell(row, 1).DosBackground() == 0;
}

const std::string kBody =
    "first line of the note\r\nsecond line of the note\r\nthird line of the note\r\n";

class ViewerOutput : public ::testing::Test {
 protected:
  SessionOptions Options() const {
    SessionOptions options;
    options.args = {dir.Path("NEWS.TXT")};
    options.workingDirectory = dir.Root();
    options.environment = {{"TOLVAR_DRIVE_C", dir.Root()},
                           {"TOLVAR_LPT1", dir.Path("PRINTER.OUT")},
                           {"PATH", tools.Root() + ":" + TOLVAR_OUTSIDE + ":/usr/bin:/bin"}};
    return options;
  }
  void OpenFirstItem(PtySession& session) {
    ASSERT_TRUE(session.WaitForText(" Format: Mail/News (Folder)")) << session.ScreenText();
    session.Send("\r");
    ASSERT_TRUE(session.WaitForText(" Msg.# 1  of 2")) << session.ScreenText();
  }
  // Keys sent one at a time, each once the program asks for it.
  void Keys(PtySession& session, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
      ASSERT_TRUE(session.WaitForKeyRead()) << session.ScreenText();
      session.Send(key);
    }
  }
  // Marks rows 8 to 10, the body's three lines; the cursor is left on row 11.
  void MarkBody(PtySession& session) {
    Keys(session, {kEnd, kEnd, kEnd, kEnd, kEnd, kEnd, kEnd, kF1, kEnd, kEnd, kEnd, kF2});
    ASSERT_TRUE(session.WaitUntil([](const PtySession& s) {
      return Marked(s, 8) && Marked(s, 10) && !Marked(s, 11);
    })) << session.ScreenText();
  }
  bool Eventually(PtySession& session, const std::function<bool()>& done) {
    return session.WaitUntil([&](const PtySession&) { return done(); });
  }
  tolvar::testing::ScratchDirectory dir;
  tolvar::testing::ScratchDirectory tools;
};

TEST_F(ViewerOutput, AppendsTheMarkedTextToAFileAndEditsIt) {
  dir.WriteFile("NEWS.TXT", Mailfile(kBody));
  tolvar::testing::WriteScript(tools.Path("edit"),
                               "printf '%s\\n' \"$@\" > '" + tools.Path("edited") + "'");
  PtySession session(Options());
  OpenFirstItem(session);
  MarkBody(session);
  session.Send(kF4);
  ASSERT_TRUE(session.WaitForText("Append to: ")) << session.ScreenText();
  session.Send(" ");
  ASSERT_TRUE(session.WaitForText("New [d:\\path\\]Filename for copy:")) << session.ScreenText();
  session.Send("SAVE.TXT\r");
  ASSERT_TRUE(session.WaitForText("Append to: C:\\SAVE.TXT")) << session.ScreenText();
  session.Send("\r");
  ASSERT_TRUE(Eventually(session, [&] { return ReadFile(dir.Path("SAVE.TXT")) == kBody; }));
  ASSERT_TRUE(session.WaitUntil([](const PtySession& s) { return !Marked(s, 8); }))
      << session.ScreenText();

  Keys(session, {kF5});
  ASSERT_TRUE(session.WaitForText("Edit file: C:\\SAVE.TXT")) << session.ScreenText();
  session.Send("\r");
  ASSERT_TRUE(Eventually(
      session, [&] { return ReadFile(tools.Path("edited")) == dir.Path("SAVE.TXT") + "\n"; }));
  ASSERT_TRUE(session.WaitForText(" Msg.# 1  of 2")) << session.ScreenText();
}

TEST_F(ViewerOutput, CreatesAReplyAndQuotesTheMarkedTextIntoIt) {
  dir.WriteFile("NEWS.TXT", Mailfile(kBody));
  PtySession session(Options());
  OpenFirstItem(session);
  session.Send(kCtrlF5);
  ASSERT_TRUE(session.WaitForText("Mailout for NETTAMER:")) << session.ScreenText();
  session.Send("\r");
  const std::string head = "writer1@example.org\r\nRe: note 1\r\n\r\n";
  ASSERT_TRUE(Eventually(session, [&] { return ReadFile(dir.Path("MAIL.$1")) == head; }));
  MarkBody(session);
  session.Send(kF4);
  ASSERT_TRUE(session.WaitForText("Appd.to:C:\\MAIL.$1 - Reply FORMATTED:[ENTER]"))
      << session.ScreenText();
  session.Send("\r");
  ASSERT_TRUE(Eventually(session, [&] {
    return ReadFile(dir.Path("MAIL.$1")) ==
           head + "> first line of the note second line of the note third line of the note\r\n";
  })) << ReadFile(dir.Path("MAIL.$1"));
}

// The part is found after its MIME headers; the name typed is the file written.
TEST_F(ViewerOutput, DecodesAMarkedBase64PartWithTheShippedWrapper) {
  dir.WriteFile("NEWS.TXT", Mailfile(ReadFile(kSamples + "b64.txt")));
  PtySession session(Options());
  OpenFirstItem(session);
  Keys(session, {kF1, kCtrlF3});
  ASSERT_TRUE(session.WaitForText("DECODE marked - UU or XX:[u], Base64:[b]"))
      << session.ScreenText();
  session.Send("b");
  ASSERT_TRUE(session.WaitForText("If decoder allows name out-file (NO path!) to:"))
      << session.ScreenText();
  session.Send("FOX.TXT\r");
  ASSERT_TRUE(session.WaitForText("To look at decoded FOX.TXT use Edit:[F5]"))
      << session.ScreenText();
  std::string fox;
  for (int i = 1; i <= 4; ++i)
    fox += "Line " + std::to_string(i) + ": The quick brown fox jumps over the lazy dog.\n";
  EXPECT_EQ(ReadFile(dir.Path("FOX.TXT")), fox);
  EXPECT_FALSE(dir.Exists("TOL-TEMP.Enc"));
  session.Send("x");
  ASSERT_TRUE(session.WaitForText(" b64dcode: wrote FOX.TXT (")) << session.ScreenText();
  session.Send("x");
  ASSERT_TRUE(session.WaitForText(" Msg.# 1  of 2")) << session.ScreenText();
  Keys(session, {kF5});
  ASSERT_TRUE(session.WaitForText("Edit file: C:\\FOX.TXT")) << session.ScreenText();
}

TEST_F(ViewerOutput, PrintsTheMarkedTextThroughAPortThatIsAFile) {
  dir.WriteFile("NEWS.TXT", Mailfile(kBody));
  PtySession session(Options());
  OpenFirstItem(session);
  MarkBody(session);
  session.Send(kF9);
  ASSERT_TRUE(Eventually(session, [&] { return ReadFile(dir.Path("PRINTER.OUT")) == kBody; }));
  ASSERT_TRUE(session.WaitUntil([](const PtySession& s) { return !Marked(s, 8); }))
      << session.ScreenText();
}

}  // namespace
}  // namespace tolvar::e2e
