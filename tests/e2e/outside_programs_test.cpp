// The outside programs shipped in tools/outside, each run as the reader runs it on real
// encoded samples: what it writes into the current directory, and that it replaces an
// existing file only when the user agrees on the terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "e2e/harness/pty_session.h"
#include "platform/environment.h"
#include "platform/shell.h"
#include "support/fake_programs.h"
#include "support/safe_name_cases.h"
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
          const std::string& directory = {}) {
    std::string line = QuoteForShell(kOutside + "/" + program);
    for (const std::string& arg : args) line += " " + QuoteForShell(arg);
    line += " </dev/null >" + QuoteForShell(said.Path("said")) + " 2>&1";
    const int status =
        Shell(Environment::FromProcess()).Run(line, {}, directory.empty() ? dir.Root() : directory);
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
    EXPECT_EQ(Run(c.program, args, fresh.Root()), 0)
        << c.program << " " << c.sample << ": " << saidText;
    EXPECT_EQ(fresh.ReadFile(c.written), c.content) << c.program << " " << c.sample;
    EXPECT_NE(saidText.find(std::string("wrote ") + c.written), std::string::npos) << saidText;
  }
}

// The page as UTF-8 text, which the reader shows: entities resolved, mark-up gone.
TEST_F(OutsidePrograms, HtmlBecomesText) {
  if (std::string missing = MissingTool("htmstrip"); !missing.empty()) GTEST_SKIP() << missing;
  ASSERT_EQ(Run("htmstrip", {kSamples + "page.htm"}), 0) << saidText;
  const std::string text = dir.ReadFile("DECODED.TXT");
  EXPECT_NE(text.find("Fox & dog"), std::string::npos) << text;
  EXPECT_NE(text.find("caf\xC3\xA9."), std::string::npos) << text;
  EXPECT_EQ(text.find('<'), std::string::npos) << text;
  // The converter of a source page writes to the path it is given.
  const std::string converted = said.Path("TOL-TEMP.$$$");
  ASSERT_EQ(Run("HTMSTRIP", {kSamples + "page.htm", converted}), 0) << saidText;
  EXPECT_EQ(ReadFile(converted), text);
}

// Every character of a page reaches the text, whatever charset the page is in: the one its
// meta tag names (either form), else UTF-8 when it is that, else Windows-1252.
TEST_F(OutsidePrograms, HtmlInItsOwnCharsetBecomesUtf8Text) {
  if (std::string missing = MissingTool("HTMSTRIP"); !missing.empty()) GTEST_SKIP() << missing;
  struct Case {
    std::string page;
    std::string text;  // in UTF-8
  };
  const std::string httpEquiv = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=";
  const Case cases[] = {
      {"<meta charset=\"Shift_JIS\"><p>\x93\xFA\x96\x7B\x8C\xEA</p>",
       "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
      {httpEquiv + "koi8-r\">\n<p>\xF0\xD2\xC9\xD7\xC5\xD4</p>",
       "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
      {httpEquiv + "ISO-8859-2\">\n<p>\xA3\xF3\x64\xBC</p>", "\xC5\x81\xC3\xB3\x64\xC5\xBA"},
      {"<html><p>\xE5\xB1\xB1\xE7\x94\xB0 &#x1F600;</p>",
       "\xE5\xB1\xB1\xE7\x94\xB0 \xF0\x9F\x98\x80"},
      {"<html><p>caf\xE9 \x93quoted\x94</p>", "caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D"},
      // A declaration the bytes belie.
      {"<meta charset=\"utf-8\"><p>na\xEFve</p>", "na\xC3\xAFve"},
  };
  for (const Case& c : cases) {
    dir.WriteFile("page.htm", c.page);
    std::filesystem::remove(said.Path("text"));
    ASSERT_EQ(Run("HTMSTRIP", {dir.Path("page.htm"), said.Path("text")}), 0) << saidText;
    const std::string text = ReadFile(said.Path("text"));
    EXPECT_NE(text.find(c.text), std::string::npos) << c.text << " in " << text;
  }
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

TEST_F(OutsidePrograms, AGivenNameWithAPathOrAControlCharacterIsRefused) {
  if (std::string missing = MissingTool("uxdecode"); !missing.empty()) GTEST_SKIP() << missing;
  dir.MakeDirectory("sub");
  struct Case {
    std::string name;
    const char* said;
  };
  const Case cases[] = {
      {"../up.txt", "../up.txt: give a name without a path"},
      {"sub/x.txt", "sub/x.txt: give a name without a path"},
      {"..", "..: give a name without a path"},
      {dir.Path("abs.txt"), "abs.txt: give a name without a path"},
      {"x\x1B]0;TITLE\a", "x_]0;TITLE_: give a name without control characters"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(Run("uxdecode", {kSamples + "uu.txt", c.name}), 0) << c.name;
    EXPECT_NE(saidText.find(c.said), std::string::npos) << saidText;
  }
  EXPECT_EQ(dir.Names(), std::set<std::string>{"sub"});
  EXPECT_TRUE(dir.Names("sub").empty());
}

// A name the encoded text gives is written in the reader's safe form, in the current
// directory only, and said so; the decoder's words never carry a control character.
TEST_F(OutsidePrograms, ANameTheInputGivesIsWrittenInItsSafeForm) {
  struct Case {
    const char* program;
    const char* sample;
    std::string sampleName;  // the name the sample gives, replaced by `given`
    std::string given;
    std::string written;
    std::string content;
  };
  const std::string quoted =
      "Caf\xe9 cr\xe8me: one line that is long enough to be broken by a soft line break, and "
      "= signs.\n\n";
  const std::string longName = std::string(300, 'n') + ".txt";
  const Case cases[] = {
      {"uxdecode", "uu.txt", "../fox.txt", "x\x1B]0;TITLE\a", "x_]0;TITLE_", FoxText()},
      {"uxdecode", "uu.txt", "../fox.txt", "../../up.txt", "up.txt", FoxText()},
      {"uxdecode", "uu.txt", "../fox.txt", dir.Path("abs.txt"), "abs.txt", FoxText()},
      {"uxdecode", "uu.txt", "../fox.txt", ".profile", "_profile", FoxText()},
      {"uxdecode", "uu.txt", "../fox.txt", longName, std::string(251, 'n') + ".txt", FoxText()},
      {"uxdecode", "uu.txt", "../fox.txt", "TOLVAR.USR", "DECODED.BIN", FoxText()},
      {"b64dcode", "b64.txt", "fox.txt", "..\\\x1B[2Jfox.txt", "_[2Jfox.txt", FoxText()},
      {"b64dcode", "b64.txt", "fox.txt", "/etc/cron.d/fox", "fox", FoxText()},
      {"quotprnt", "qp.txt", "charset=ISO-8859-1", "name=\"..menu\xC2\x9B.txt\"", "__menu_.txt",
       quoted},
  };
  for (const Case& c : cases) {
    if (std::string missing = MissingTool(c.program); !missing.empty()) GTEST_SKIP() << missing;
    ScratchDirectory fresh;
    fresh.MakeDirectory("here");
    std::string sample = ReadFile(kSamples + c.sample);
    for (size_t at = sample.find(c.sampleName); at != std::string::npos;
         at = sample.find(c.sampleName, at + c.given.size()))
      sample.replace(at, c.sampleName.size(), c.given);
    fresh.WriteFile("sample", sample);
    EXPECT_EQ(Run(c.program, {fresh.Path("sample")}, fresh.Path("here")), 0)
        << c.program << " " << c.written << ": " << saidText;
    EXPECT_EQ(fresh.Names("here"), std::set<std::string>{c.written}) << c.program;
    EXPECT_EQ(fresh.ReadFile("here/" + c.written), c.content) << c.written;
    EXPECT_EQ(fresh.Names(), (std::set<std::string>{"here", "sample"})) << c.written;
    EXPECT_EQ(saidText, std::string(c.program) + ": wrote " + c.written + " (" +
                            std::to_string(c.content.size()) + " bytes)\n");
  }
}

// The shipped decoders and the reader name a file alike.
TEST_F(OutsidePrograms, TheDecodersNameFilesAsTheReaderDoes) {
  for (const tolvar::testing::SafeNameCase& c : tolvar::testing::SafeNameCases()) {
    const std::string line = "perl " + QuoteForShell(kOutside + "/lib/safe_name.pl") + " " +
                             QuoteForShell(c.given) + " " +
                             QuoteForShell(tolvar::testing::kSafeNameFallback) + " >" +
                             QuoteForShell(said.Path("name"));
    ASSERT_EQ(Shell(Environment::FromProcess()).Run(line), 0) << c.given;
    EXPECT_EQ(ReadFile(said.Path("name")), c.safe) << c.given;
  }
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
