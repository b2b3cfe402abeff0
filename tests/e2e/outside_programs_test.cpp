// The outside programs shipped in tools/outside, each run as the reader runs it on real
// encoded samples: what it writes into the current directory, and that it replaces an
// existing file only when the user agrees on the terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/harness/pty_session.h"
#include "platform/environment.h"
#include "platform/shell.h"
#include "support/fake_programs.h"
#include "support/scratch_directory.h"

namespace tolvar::e2e {
namespace {

using tolvar::testing::ReadFile;
using tolvar::testing::ScratchDirectory;

const std::string kOutside = TOLVAR_OUTSIDE;
const std::string kSamples = std::string(TOLVAR_FIXTURES) + "/outside/";

std::string FoxText() {
  std::string text;
  for (int i = 1; i <= 4; ++i)
    text += "Line " + std::to_string(i) + ": The quick brown fox jumps over the lazy dog.\n";
  return text;
}

// The Debian tool a program is built on; empty when it is there.
std::string MissingTool(const std::string& program) {
  struct Need {
    const char* program;
    const char* tool;
    const char* package;
  };
  for (const Need& need :
       {Need{"uxdecode", "uudecode", "sharutils"}, Need{"b64dcode", "base64", "coreutils"},
        Need{"quotprnt", "qprint", "qprint"}, Need{"htmstrip", "w3m", "w3m"},
        Need{"HTMSTRIP", "w3m", "w3m"}}) {
    if (program == need.program && !Shell(Environment::FromProcess()).FindOnPath(need.tool))
      return std::string(need.tool) + " (Debian package " + need.package + ") is not installed";
  }
  return {};
}

class OutsidePrograms : public ::testing::Test {
 protected:
  // Runs the program in `directory` (the scratch directory) without a terminal; its exit
  // status, with what it said in saidText.
  int Run(const std::string& program, const std::vector<std::string>& args,
          const ScratchDirectory* directory = nullptr) {
    std::string line = QuoteForShell(kOutside + "/" + program);
    for (const std::string& arg : args) line += " " + QuoteForShell(arg);
    line += " </dev/null >" + QuoteForShell(said.Path("said")) + " 2>&1";
    const int status =
        Shell(Environment::FromProcess()).Run(line, {}, (directory ? *directory : dir).Root());
    saidText = ReadFile(said.Path("said"));
    return status;
  }
  ScratchDirectory dir;
  ScratchDirectory said;
  std::string saidText;
};

TEST_F(OutsidePrograms, DecodeRealSamplesIntoTheCurrentDirectory) {
  struct Case {
    const char* program;
    const char* sample;
    std::vector<std::string> name;  // the output name given, if any
    const char* written;
    std::string content;
  };
  const std::string quoted =
      "Caf\xe9 cr\xe8me: one line that is long enough to be broken by a soft line break, and "
      "= signs.\n\n";
  const Case cases[] = {
      // The begin line's "../fox.txt" lands here as fox.txt.
      {"uxdecode", "uu.txt", {}, "fox.txt", FoxText()},
      {"uxdecode", "xx.txt", {"fox (xx) 'copy' $1.txt"}, "fox (xx) 'copy' $1.txt", FoxText()},
      {"b64dcode", "b64.txt", {}, "fox.txt", FoxText()},
      {"b64dcode", "b64.txt", {"named.bin"}, "named.bin", FoxText()},
      {"quotprnt", "qp.txt", {}, "DECODED.TXT", quoted},
  };
  for (const Case& c : cases) {
    if (std::string missing = MissingTool(c.program); !missing.empty()) GTEST_SKIP() << missing;
    ScratchDirectory fresh;
    std::vector<std::string> args{kSamples + c.sample};
    args.insert(args.end(), c.name.begin(), c.name.end());
    EXPECT_EQ(Run(c.program, args, &fresh), 0) << c.program << " " << c.sample << ": " << saidText;
    EXPECT_EQ(fresh.ReadFile(c.written), c.content) << c.program << " " << c.sample;
    EXPECT_NE(saidText.find(std::string("wrote ") + c.written), std::string::npos) << saidText;
  }
}

// The page as the reader's code page shows it: CP437, entities resolved, mark-up gone.
TEST_F(OutsidePrograms, HtmlBecomesText) {
  if (std::string missing = MissingTool("htmstrip"); !missing.empty()) GTEST_SKIP() << missing;
  ASSERT_EQ(Run("htmstrip", {kSamples + "page.htm"}), 0) << saidText;
  const std::string text = dir.ReadFile("DECODED.TXT");
  EXPECT_NE(text.find("Fox & dog"), std::string::npos) << text;
  EXPECT_NE(text.find("caf\x82."), std::string::npos) << text;
  EXPECT_EQ(text.find('<'), std::string::npos) << text;
  // The converter of a source page writes to the path it is given.
  const std::string converted = said.Path("TOL-TEMP.$$$");
  ASSERT_EQ(Run("HTMSTRIP", {kSamples + "page.htm", converted}), 0) << saidText;
  EXPECT_EQ(ReadFile(converted), text);
}

TEST_F(OutsidePrograms, WithoutATerminalAnExistingFileIsKept) {
  if (std::string missing = MissingTool("b64dcode"); !missing.empty()) GTEST_SKIP() << missing;
  dir.WriteFile("fox.txt", "mine");
  EXPECT_NE(Run("b64dcode", {kSamples + "b64.txt"}), 0);
  EXPECT_EQ(dir.ReadFile("fox.txt"), "mine");
  EXPECT_NE(saidText.find("fox.txt exists; not overwritten"), std::string::npos) << saidText;
  dir.MakeSymlink("link.txt", dir.Path("fox.txt"));
  EXPECT_NE(Run("b64dcode", {kSamples + "b64.txt", "link.txt"}), 0);
  EXPECT_EQ(dir.ReadFile("fox.txt"), "mine");
}

TEST_F(OutsidePrograms, ANameWithAPathIsRefused) {
  if (std::string missing = MissingTool("uxdecode"); !missing.empty()) GTEST_SKIP() << missing;
  dir.MakeDirectory("sub");
  for (const std::string& name :
       std::vector<std::string>{"../up.txt", "sub/x.txt", "..", dir.Path("abs.txt")}) {
    EXPECT_NE(Run("uxdecode", {kSamples + "uu.txt", name}), 0) << name;
    EXPECT_NE(saidText.find("without a path"), std::string::npos) << saidText;
  }
  EXPECT_FALSE(dir.Exists("abs.txt"));
  EXPECT_FALSE(dir.Exists("sub/x.txt"));
}

TEST_F(OutsidePrograms, NothingFoundIsSaid) {
  if (std::string missing = MissingTool("uxdecode"); !missing.empty()) GTEST_SKIP() << missing;
  dir.WriteFile("plain.txt", "no encoded text here\r\n");
  EXPECT_NE(Run("uxdecode", {dir.Path("plain.txt")}), 0);
  EXPECT_NE(Run("b64dcode", {dir.Path("plain.txt")}), 0);
  EXPECT_NE(saidText.find("no base64 text found"), std::string::npos) << saidText;
  EXPECT_NE(Run("b64dcode", {dir.Path("none.txt")}), 0);
  EXPECT_NE(saidText.find("cannot read"), std::string::npos) << saidText;
}

// Run from the reader a decoder has the terminal: it asks before it replaces a file.
TEST_F(OutsidePrograms, OnATerminalTheUserDecides) {
  if (std::string missing = MissingTool("b64dcode"); !missing.empty()) GTEST_SKIP() << missing;
  struct Case {
    const char* answer;
    std::string content;
  };
  for (const Case& c : {Case{"n\r", "mine"}, Case{"y\r", FoxText()}}) {
    dir.WriteFile("fox.txt", "mine");
    SessionOptions options;
    options.program = kOutside + "/b64dcode";
    options.args = {kSamples + "b64.txt"};
    options.workingDirectory = dir.Root();
    PtySession session(options);
    ASSERT_TRUE(session.WaitForText("fox.txt exists - overwrite it? [y/N]"))
        << session.ScreenText();
    session.Send(c.answer);
    ASSERT_TRUE(session.WaitExit().has_value());
    EXPECT_EQ(dir.ReadFile("fox.txt"), c.content) << c.answer;
  }
}

// The editor is the user's: VISUAL, else EDITOR, with the file as one argument.
TEST_F(OutsidePrograms, EditRunsTheUsersEditor) {
  tolvar::testing::WriteScript(said.Path("myeditor"),
                               "printf '[%s]' \"$@\" > '" + said.Path("args") + "'");
  const std::string file = dir.Path("it's a $note.txt");
  for (const char* variable : {"VISUAL", "EDITOR"}) {
    const std::string line = std::string("unset VISUAL EDITOR; ") + variable + "=" +
                             QuoteForShell(said.Path("myeditor") + " -x") + " " +
                             QuoteForShell(kOutside + "/edit") + " " + QuoteForShell(file);
    EXPECT_EQ(Shell(Environment::FromProcess()).Run(line), 0) << variable;
    EXPECT_EQ(ReadFile(said.Path("args")), "[-x][" + file + "]") << variable;
  }
}

}  // namespace
}  // namespace tolvar::e2e
