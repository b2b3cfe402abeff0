// The user's manual that the information screen names: shipped beside the built program and
// in the samples, and readable in the program itself from its first line to its last.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/harness/pty_session.h"
#include "support/fake_programs.h"
#include "support/scratch_directory.h"

namespace tolvar::e2e {
namespace {

using tolvar::testing::ReadFile;

const std::string kProgramDirectory = std::filesystem::path(TOLVAR_BINARY).parent_path().string();

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class Manual : public ::testing::Test {
 protected:
  SessionOptions Options(std::vector<std::string> args) const {
    SessionOptions options;
    options.args = std::move(args);
    options.workingDirectory = dir.Root();
    // No settings file found along PATH changes the type the manual is read as.
    options.environment = {{"PATH", "/usr/bin:/bin"}};
    return options;
  }
  tolvar::testing::ScratchDirectory dir;
};

// The name is taken from the screen, so that a manual renamed on one side only is caught.
TEST_F(Manual, TheNameTheInformationScreenGivesLiesBesideTheProgramAndInTheSamples) {
  PtySession session(Options({"/?"}));
  ASSERT_TRUE(session.WaitForText("Press any key to continue")) << session.ScreenText();
  std::smatch named;
  const std::string row = session.RowText(7);
  ASSERT_TRUE(std::regex_search(row, named, std::regex("read (\\S+) for details"))) << row;
  const std::string name = named[1];

  const std::string shipped = kProgramDirectory + "/" + name;
  const std::string sample = std::string(TOLVAR_SAMPLES) + "/" + name;
  ASSERT_TRUE(std::filesystem::is_regular_file(shipped)) << shipped;
  ASSERT_TRUE(std::filesystem::is_regular_file(sample)) << sample;
  EXPECT_EQ(ReadFile(shipped), ReadFile(sample)) << "the build's copy is not the manual";
  session.Send("\033");
  EXPECT_EQ(session.WaitExit(), 0);
}

// Read as a user first reads it, in the type offered by default: one item, no header summary
// taking its first lines, nothing cut off before its last line.
TEST_F(Manual, OpensInTheProgramAsOneItemFromItsFirstLineToItsLast) {
  const std::string manual = kProgramDirectory + "/TOLVAR.DOC";
  const std::vector<std::string> lines = LinesOf(ReadFile(manual));
  ASSERT_GT(lines.size(), 24u);
  PtySession session(Options({manual}));
  ASSERT_TRUE(session.WaitForText("Format: Mail/News (Folder)")) << session.ScreenText();
  session.Send("\r");
  ASSERT_TRUE(session.WaitUntil([](const PtySession& s) {
    return s.RowText(25).starts_with(" Msg.# 1  of 1  Type: News/Mail  File: ");
  })) << session.ScreenText();
  EXPECT_EQ(session.RowText(1), lines.front());
  EXPECT_EQ(session.RowText(24), lines[23]);

  session.Send("\033[6;5~");  // Ctrl+PgDn: the last page
  EXPECT_TRUE(session.WaitForRow(24, lines.back())) << session.ScreenText();
  EXPECT_FALSE(std::filesystem::exists(kProgramDirectory + "/TOLVAR.D_X"))
      << "a manual of one item needs no index";
}

// The viewer cuts a line at 80 columns, and a byte above 127 reads differently in each
// character set a user may have chosen.
TEST_F(Manual, EveryLineIsPlainTextThatFitsTheScreen) {
  const std::vector<std::string> lines =
      LinesOf(ReadFile(std::string(TOLVAR_SAMPLES) + "/TOLVAR.DOC"));
  ASSERT_FALSE(lines.empty());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].size(), 80u) << "line " << i + 1;
    for (const char c : lines[i])
      EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << "line " << i + 1 << " holds byte " << int(c);
  }
}

}  // namespace
}  // namespace tolvar::e2e
