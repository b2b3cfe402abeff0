// A uuencoded file whose "begin" line names a hostile file, decoded from the viewer with the
// shipped decoder in a real terminal: the file lands in the source's directory under a name
// that is safe to print, and what the terminal is sent never acts on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "e2e/harness/key_bytes.h"
#include "e2e/harness/pty_session.h"
#include "support/fake_programs.h"
#include "support/scratch_directory.h"

namespace tolvar::e2e {
namespace {

using tolvar::testing::ReadFile;

const std::string kSamples = std::string(TOLVAR_FIXTURES) + "/outside/";

// The sample's encoded fox text with `name` on its begin line.
std::string EncodedFox(const std::string& name) {
  std::string encoded = ReadFile(kSamples + "uu.txt");
  const size_t begin = encoded.find("begin 644 ");
  const size_t end = encoded.find("\r\n", begin);
  encoded.replace(begin, end - begin, "begin 644 " + name);
  return encoded;
}

std::string FoxText() {
  std::string text;
  for (int i = 1; i <= 4; ++i)
    text += "Line " + std::to_string(i) + ": The quick brown fox jumps over the lazy dog.\n";
  return text;
}

class DecodedNames : public ::testing::Test {
 protected:
  // The Mailfile lies in mail/, one below the scratch directory.
  SessionOptions Options() const {
    SessionOptions options;
    options.args = {dir.Path("mail/NEWS.TXT")};
    options.workingDirectory = dir.Path("mail");
    options.environment = {{"TOLVAR_DRIVE_C", dir.Root()},
                           {"PATH", std::string(TOLVAR_OUTSIDE) + ":/usr/bin:/bin"}};
    return options;
  }
  void Keys(PtySession& session, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
      ASSERT_TRUE(session.WaitForKeyRead()) << session.ScreenText();
      session.Send(key);
    }
  }
  tolvar::testing::ScratchDirectory dir;
};

TEST_F(DecodedNames, TheDecodedFileGetsItsSafeNameInTheSourcesDirectory) {
  struct Case {
    std::string begun;    // the name on the begin line
    std::string written;  // the file the decoder makes in mail/
  };
  const Case cases[] = {
      {"x\x1B]0;TITLE\a", "x_]0;TITLE_"},
      {"../up.txt", "up.txt"},
      {dir.Path("abs.txt"), "abs.txt"},
      {".profile", "_profile"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir.Path("mail"));
    dir.WriteFile("mail/NEWS.TXT",
                  "From: writer@example.org\r\nTo: reader@example.org\r\nSubject: the fox\r\n"
                  "Date: 9 Dec 2026\r\n\r\n" +
                      EncodedFox(c.begun) + ".\r\n");
    const std::set<std::string> before = dir.Names("mail");
    PtySession session(Options());
    ASSERT_TRUE(session.WaitForText(" Format: Mail/News (Folder)")) << session.ScreenText();
    session.Send("\r");
    ASSERT_TRUE(session.WaitForText(" Msg.# 1  of 1")) << session.ScreenText();
    Keys(session, {kF1, kCtrlF3});
    ASSERT_TRUE(session.WaitForText("DECODE marked - UU or XX:[u]")) << session.ScreenText();
    session.Send("u");
    ASSERT_TRUE(session.WaitForText("If decoder allows name out-file (NO path!) to:"))
        << session.ScreenText();
    session.Send("\r");
    // What the decoder said stays on the bottom row below the item until a key.
    ASSERT_TRUE(session.WaitUntil([&](const PtySession& s) {
      return s.RowText(25).starts_with(" uxdecode: wrote " + c.written + " (");
    })) << session.ScreenText();
    EXPECT_EQ(session.RowText(1), "Date:       9 Dec 2026") << session.ScreenText();
    session.Send("x");
    ASSERT_TRUE(session.WaitForText(" Msg.# 1  of 1")) << session.ScreenText();

    EXPECT_NE(session.Output().find("uxdecode: wrote " + c.written + " ("), std::string::npos)
        << c.written;
    EXPECT_EQ(session.Title(), "") << c.written;
    EXPECT_EQ(ReadFile(dir.Path("mail/" + c.written)), FoxText()) << c.written;
    std::set<std::string> made = dir.Names("mail");
    for (const std::string& name : before) made.erase(name);
    made.erase("NEWS.IDX");  // the index the reader keeps beside the Mailfile
    EXPECT_EQ(made, std::set<std::string>{c.written}) << c.written;
    EXPECT_EQ(dir.Names(), std::set<std::string>{"mail"}) << c.written;
  }
}

}  // namespace
}  // namespace tolvar::e2e
