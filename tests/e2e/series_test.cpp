// A file series from the command line in a real terminal: by root name, by extension and
// every file of a directory, one file per item.
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness/key_bytes.h"
#include "e2e/harness/pty_session.h"
#include "support/scratch_directory.h"

namespace tolvar::e2e {
namespace {

// Starts the program with a series switch and one file name, and checks that the files matching
// the pattern become the items of one source. The same five files are written for each case, and
// the switch decides how many of them belong. The test confirms the source, steps right through
// the items to the count the case gives, and then steps once more to show that the last item
// holds.
struct SeriesCase {
  const char* kind;
  // Joined straight to the path as a single argument, as in "-sr-" followed by the path of BOX.1.
  const char* switchText;
  const char* firstFile;
  const char* confirmed;  // the source the confirm prompt shows
  int members;
};

class SeriesInTerminal : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(SeriesInTerminal, EachMemberIsOneItem) {
  tolvar::testing::ScratchDirectory dir;
  // The names are chosen so that the patterns differ: BOX.* takes two, *.OUT takes two others, and
  // *.* takes all five, README included although it has no extension.
  for (const char* name : {"BOX.1", "BOX.2", "OTHER.OUT", "X.OUT", "README"})
    dir.WriteFile(name, std::string("From: ") + name + "\r\nSubject: file " + name + "\r\n");
  SessionOptions options;
  options.args = {std::string(GetParam().switchText) + dir.Path(GetParam().firstFile)};
  options.workingDirectory = dir.Root();
  options.environment = {{"TOLVAR_DRIVE_C", dir.Root()}};
  PtySession session(options);
  ASSERT_TRUE(session.WaitForText(std::string(" Source: ") + GetParam().confirmed))
      << session.ScreenText();
  session.Send("\r");
  // The space that ends the item number and the one that starts this text give the two spaces on
  // the status line, as in " File# 1  of 2  Type: File-Series".
  const std::string count = " of " + std::to_string(GetParam().members) + "  Type: File-Series";
  ASSERT_TRUE(session.WaitForText(" File# 1 " + count)) << session.ScreenText();
  for (int n = 2; n <= GetParam().members; ++n) {
    session.Send(kRight);
    ASSERT_TRUE(session.WaitForText(" File# " + std::to_string(n) + " " + count))
        << session.ScreenText();
  }
  session.Send(kRight);  // the last file stays
  // The status line should stay the same, so there is no new text to wait for; the next key read
  // shows that the key was handled.
  ASSERT_TRUE(session.WaitForKeyRead()) << session.ScreenText();
  EXPECT_TRUE(session.Contains(" File# " + std::to_string(GetParam().members) + " " + count));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SeriesInTerminal,
                         ::testing::Values(SeriesCase{"root", "-sr-", "BOX.1", "C:\\BOX.*", 2},
                                           SeriesCase{"extension", "-se-", "X.OUT", "C:\\*.OUT", 2},
                                           SeriesCase{"all", "-s*-", "README", "C:\\*.*", 5}),
                         [](const ::testing::TestParamInfo<SeriesCase>& param) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and they must be unique, so the switch text, with its dashes
                           // and star, couldn't serve.
                           return std::string(param.param.kind);
                         });

}  // namespace
}  // namespace tolvar::e2e
