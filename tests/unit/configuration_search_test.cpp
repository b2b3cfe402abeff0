/*
 * Checks where the configuration file is looked for and how a host search path is turned into a
 * DOS one. The fixture maps a scratch tree as drive D:, a test writes tolvar.usr files with
 * different widths into it, and ReadConfiguration runs with a search path placed in the program's
 * state. The width found afterwards identifies the file that was read. The state lives as long as
 * the fixture, so a test that reads more than once has to reset what an earlier read may have
 * changed.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/dos_search_path.h"
#include "platform/headless_console.h"
#include "platform/line_reader.h"
#include "program/program.h"
#include "settings/configuration.h"
#include "support/scratch_directory.h"

namespace tolvar {
namespace {

DriveMap DriveD(const std::string& hostDirectory) {
  DriveMap drives;
  drives.Map('D', hostDirectory);
  return drives;
}

// A scratch tree mapped as drive D:, the current directory being D:\cur.
class ConfigurationSearch : public ::testing::Test {
 protected:
  // The path of "cur" is handed to the DOS files before the body creates that directory.
  ConfigurationSearch()
      : files(DriveD(scratch.Root()), scratch.Path("cur")),
        shell(Environment()),
        devices(Environment()),
        program(console, files, shell, devices) {
    for (const char* dir : {"cur", "a", "b", "a/deep"}) scratch.MakeDirectory(dir);
  }

  // Reads the configuration along `path`; the width it ends with tells which file was read.
  int WidthFrom(const std::string& path) {
    // Just the path is replaced here; the other settings keep what an earlier read left in them.
    program.state.PathEnv = path;
    ReadConfiguration(program);
    return program.state.DisplayWidth;
  }

  // The order of these members matters: the constructor builds the files from the scratch
  // directory, and the program from the four members above it.
  testing::ScratchDirectory scratch;
  HeadlessConsole console;
  DosFiles files;
  Shell shell;
  Devices devices;
  Program program;
};

TEST_F(ConfigurationSearch, TheCurrentDirectoryComesBeforePath) {
  scratch.WriteFile("cur/tolvar.usr", "width of text = 41\r\n");
  scratch.WriteFile("a/tolvar.usr", "width of text = 42\r\n");
  EXPECT_EQ(WidthFrom("D:\\a"), 41);
}

// What lies beyond the reader's buffer in a huge line is not read as a line of its own.
TEST_F(ConfigurationSearch, TheRestOfAHugeLineIsNoSetting) {
  // The semicolon and the x characters fill the reader's buffer exactly, so the text after them
  // begins where the buffer ends. Were it taken as a new line, the width would be 42.
  const std::string comment = ";" + std::string(LineReader::kDefaultBufferSize - 1, 'x');
  scratch.WriteFile("cur/tolvar.usr",
                    "width of text = 41\r\n" + comment + "width of text = 42\r\n");
  EXPECT_EQ(WidthFrom(""), 41);
}

// Entries are used up as they are tried: the search stops at the first file found, and PathEnv
// keeps what follows that entry. Case does not matter, and an unmapped drive or a directory
// without the file is passed over. The closing semicolon in the last case adds no empty entry,
// otherwise the file in the root would give 44.
TEST_F(ConfigurationSearch, PathDirectoriesAreTriedInOrder) {
  struct Case {
    const char* path;
    int width;
    const char* pathLeft;
  };
  scratch.WriteFile("a/TOLVAR.USR", "width of text = 42\r\n");
  scratch.WriteFile("b/tolvar.usr", "width of text = 43\r\n");
  scratch.WriteFile("tolvar.usr", "width of text = 44\r\n");
  const Case cases[] = {
      {"D:\\a;D:\\b", 42, "D:\\b"},
      {"D:\\b;D:\\a", 43, "D:\\a"},
      {"D:\\a\\", 42, ""},
      {"d:\\A\\DEEP;Q:\\x;D:\\CUR;D:\\b", 43, ""},
      {"D:\\a\\deep;;D:\\b", 44, "D:\\b"},  // an empty entry is the current drive's root
      {"D:\\a\\deep;D:\\nowhere;", 80, ""},
  };
  for (const Case& c : cases) {
    // The program is shared by all cases, so without this the last one, which finds no file, would
    // show the width of the case before it.
    program.state.DisplayWidth = 80;
    EXPECT_EQ(WidthFrom(c.path), c.width) << c.path;
    EXPECT_EQ(program.state.PathEnv, c.pathLeft) << c.path;
  }
}

// Three kinds of file are passed over here: one of no length, a directory that bears the file's
// name, and one that starts with Ctrl+Z, which ends a DOS text before its first line.
TEST_F(ConfigurationSearch, AnEmptyOrUnreadableFileIsPassedOver) {
  scratch.WriteFile("cur/tolvar.usr", "");
  scratch.MakeDirectory("a/tolvar.usr");
  scratch.WriteFile("b/tolvar.usr",
                    "\x1a"
                    "width of text = 42\r\n");
  EXPECT_EQ(WidthFrom("D:\\a;D:\\b"), 80);
  scratch.WriteFile("b/tolvar.usr", "width of text = 43\r\n");
  EXPECT_EQ(WidthFrom("D:\\a;D:\\b"), 43);
}

TEST_F(ConfigurationSearch, WithoutAFileEverySettingKeepsItsDefault) {
  scratch.WriteFile("a/deep/tolvar.usr", "width of text = 42\r\n");  // not on the path
  for (const char* path : {"", "D:\\a", "D:\\b;D:\\a", "Q:\\;Q:"}) {
    State defaults;
    // A fresh state for each path, so that nothing carries over from the previous round.
    program.state = defaults;
    program.state.PathEnv = path;
    ReadConfiguration(program);
    program.state.PathEnv.clear();
    EXPECT_EQ(program.state.DisplayWidth, defaults.DisplayWidth) << path;
    EXPECT_EQ(program.state.ScreenRows, defaults.ScreenRows) << path;
    EXPECT_EQ(program.state.PrinterPort, defaults.PrinterPort) << path;
    EXPECT_EQ(program.state.TypeNewsMail, 1) << path;
    EXPECT_EQ(program.state.ReplaceCount, 0) << path;
    // A missing file is no error for the user: no bell sounds and the first screen row stays
    // blank.
    EXPECT_TRUE(console.Bells().empty());
    EXPECT_EQ(console.RowText(1), std::string(80, ' '));
  }
}

// CR, LF and CR LF each end a line, even mixed in one file, and the last line counts without any
// line end.
TEST_F(ConfigurationSearch, TheWholeFileIsReadFromItsFirstLineWhateverItsLineEnds) {
  scratch.WriteFile("cur/tolvar.usr",
                    "width of text = 41\rheight of screen = 30\nprint = com2\r\n"
                    "liststart\r\n(132 = ae\nlistends\rbackground = 2");
  WidthFrom("");
  EXPECT_EQ(program.state.DisplayWidth, 41);
  EXPECT_EQ(program.state.ScreenRows, 30);
  EXPECT_EQ(program.state.PrinterPort, "COM2:");
  EXPECT_EQ(program.state.ReplaceCount, 1);
  EXPECT_EQ(program.state.BackColor, 2);
}

// A blank first line differs from an empty file: the file is accepted and its second line is read.
TEST_F(ConfigurationSearch, AnEmptyFirstLineStillCountsAsReadable) {
  scratch.WriteFile("cur/tolvar.usr", "\r\nwidth of text = 41\r\n");
  EXPECT_EQ(WidthFrom("D:\\a"), 41);
}

// Colons become semicolons and slashes become backslashes. An entry that itself contains a
// semicolon is dropped, because it would read as two DOS entries. Empty entries are kept, since
// they have a meaning in the search.
TEST_F(ConfigurationSearch, HostPathBecomesDosDirectoriesSeparatedBySemicolons) {
  const std::string r = scratch.Root();
  // Gives directory "a" a second name. Whichever name comes first is the one kept, so the result
  // can be D:\a or D:\link.
  scratch.MakeSymlink("link", scratch.Path("a"));
  struct Case {
    std::string host;
    std::string dos;
  };
  const Case cases[] = {
      {"", ""},
      {r + "/a", "D:\\a"},
      {r + "/a:/usr/bin:" + r + "/b", "D:\\a;D:\\b"},  // no drive holds /usr/bin
      {r + "/a::" + r + "/b", "D:\\a;;D:\\b"},
      {":" + r + "/a", ";D:\\a"},
      {"bin:./x/y", "bin;.\\x\\y"},
      {r + "/a;b:" + r + "/b", "D:\\b"},
      // a directory met before, by its name or another, is read once
      {r + "/a:" + r + "/link:" + r + "/b:" + r + "/a", "D:\\a;D:\\b"},
      {r + "/link:" + r + "/a/", "D:\\link"},
  };
  for (const Case& c : cases) EXPECT_EQ(DosSearchPath(c.host, files), c.dos) << c.host;
}

}  // namespace
}  // namespace tolvar
