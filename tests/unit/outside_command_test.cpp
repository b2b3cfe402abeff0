/*
 * Runs the command lines from EditorCommandLine and AddressCommandLine through Shell, with
 * recording scripts in place of the real programs, and compares the arguments that arrive. A test
 * must place its script with Recorder before RunAndRecord runs the command and reads back what was
 * written. WithCurrentDir is checked on strings alone.
 */
#include "output/outside_command.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/shell.h"
#include "support/fake_programs.h"
#include "support/scratch_directory.h"

namespace tolvar {
namespace {

using testing::ScratchDirectory;

// Outside programs on PATH that record their arguments, one a line.
class OutsideCommandTest : public ::testing::Test {
 protected:
  OutsideCommandTest() { env.Set("PATH", bin.Root()); }
  void Recorder(const std::string& name) {
    // printf repeats its format for each argument, so -w and "/a b" give [-w][/a b], and the
    // brackets show where one ends.
    testing::WriteScript(bin.Path(name), "printf '[%s]' \"$@\" > '" + bin.Path("args") + "'");
  }
  std::string RunAndRecord(const OutsideCommand& c) {
    EXPECT_EQ(Shell(env).Run(c.command, c.args, c.workingDirectory), 0);
    return testing::ReadFile(bin.Path("args"));
  }
  ScratchDirectory bin;
  Environment env;
};

// An empty editor command is EDIT, found whatever its letter case; the file is one argument.
TEST_F(OutsideCommandTest, TheEditorGetsTheFileAsOneArgument) {
  Recorder("edit");
  EXPECT_EQ(RunAndRecord(EditorCommandLine("", "/mail/it's $HOME; x.txt")),
            "[/mail/it's $HOME; x.txt]");
  Recorder("myedit");
  EXPECT_EQ(RunAndRecord(EditorCommandLine("myedit -w", "/a b")), "[-w][/a b]");
}

TEST_F(OutsideCommandTest, TheAddressReachesGetHook2AsWritten) {
  Recorder("gethook2");
  const std::string address = "http://x.example/?a=1&b=`id`;$(id) \"q\" 'r'";
  EXPECT_EQ(RunAndRecord(AddressCommandLine(address)), "[" + address + "]");
}

TEST(WithCurrentDir, OnlyABareNameGoesIntoTheCurrentDirectory) {
  // A drive or a backslash in the name keeps it as it stands.
  EXPECT_EQ(WithCurrentDir("NOTES.TXT", "C:\\MAIL\\"), "C:\\MAIL\\NOTES.TXT");
  EXPECT_EQ(WithCurrentDir("D:NOTES.TXT", "C:\\MAIL\\"), "D:NOTES.TXT");
  EXPECT_EQ(WithCurrentDir("SUB\\NOTES.TXT", "C:\\MAIL\\"), "SUB\\NOTES.TXT");
  EXPECT_EQ(WithCurrentDir("", "C:\\MAIL\\"), "C:\\MAIL\\");
}

}  // namespace
}  // namespace tolvar
