/*
 * Checks how a file specification is split into drive, path, name and extension, where the
 * directory part of a name ends, and which files a series takes in. Splitting and series both work
 * through the program's State: a test sets the pattern or passes it in, makes the call, and reads
 * the results back from the State's fields. DirectoryOf is checked by its return value alone. The
 * series tests share a small directory whose names differ in letter case.
 */
#include "program/path_splitter.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "listing/dir_listing.h"
#include "support/program_fixture.h"

namespace tolvar {
namespace {

using testing::ProgramFixture;

TEST(PathSplitter, TakesASpecificationApart) {
  struct Case {
    const char* pattern;
    const char* drive;
    const char* path;
    const char* root;
    const char* ext;
    const char* name;
    const char* rest;
  };
  // The current directory is C:\work\main\.
  for (const Case& c : {
           // The first dot parts root from extension, so A.B.C gives A and B.C. With no name, both
           // become *, while FileSpec is left empty. A name without a dot gains one in SpecName
           // but not in FileSpec. From C:\work\main\, the case ..\x\.\A.B drops main and the
           // single dot, which leaves \work\x\.
           Case{"C:\\MAIL\\INBOX.TXT", "C:", "\\MAIL\\", "INBOX", "TXT", "INBOX.TXT", "INBOX.TXT"},
           // A relative directory lies in the current one, as the file view reads it.
           Case{"MAIL\\INBOX", "C:", "\\work\\main\\MAIL\\", "INBOX", "", "INBOX.", "INBOX"},
           Case{"..\\x\\.\\A.B", "C:", "\\work\\x\\", "A", "B", "A.B", "A.B"},
           Case{"C:\\MAIL\\..\\..\\OUT\\", "C:", "\\OUT\\", "*", "*", "*.*", ""},
           Case{"C:", "C:", "\\work\\main\\", "*", "*", "*.*", ""},
           Case{"A.B.C", "C:", "\\work\\main\\", "A", "B.C", "A.B.C", "A.B.C"},
           Case{"", "C:", "\\work\\main\\", "*", "*", "*.*", ""},
           Case{"D:\\X\\", "D:", "\\X\\", "*", "*", "*.*", ""},
           Case{"D:", "D:", "\\", "*", "*", "*.*", ""},
           Case{".TXT", "C:", "\\work\\main\\", "*", "TXT", "*.TXT", ".TXT"},
           // A colon later in a name is part of it (a Maildir message's flags).
           Case{"C:\\M\\cur\\17.M1:2,S", "C:", "\\M\\cur\\", "17", "M1:2,S", "17.M1:2,S",
                "17.M1:2,S"},
           Case{"cur\\17.M1:2,S", "C:", "\\work\\main\\cur\\", "17", "M1:2,S", "17.M1:2,S",
                "17.M1:2,S"},
           Case{"17:2,", "C:", "\\work\\main\\", "17:2,", "", "17:2,.", "17:2,"},
       }) {
    // SplitFileSpec sets CurrentDir, from which a relative case starts, so each case gets a
    // program of its own.
    ProgramFixture f(25, "work/main");
    SplitFileSpec(*f.program, c.pattern);
    const State& s = f.program->state;
    EXPECT_EQ(s.SpecDrive, c.drive) << c.pattern;
    EXPECT_EQ(s.SpecPath, c.path) << c.pattern;
    EXPECT_EQ(s.SpecRoot, c.root) << c.pattern;
    EXPECT_EQ(s.SpecExt, c.ext) << c.pattern;
    EXPECT_EQ(s.SpecName, c.name) << c.pattern;
    EXPECT_EQ(s.CurrentDir, std::string(c.drive) + c.path) << c.pattern;
    EXPECT_EQ(s.FileSpec, c.rest) << c.pattern;
  }
}

// The closing backslash or colon is kept, so directory and bare name join up to the full name
// again. A colon after the second character does not end a drive.
TEST(PathSplitter, TheDirectoryOfANameEndsAtItsLastBackslashOrItsDrive) {
  for (const auto& [name, directory] : std::vector<std::pair<const char*, const char*>>{
           {"C:\\MAIL\\INBOX.TXT", "C:\\MAIL\\"},
           {"C:INBOX.TXT", "C:"},
           {"INBOX.TXT", ""},
           {"C:\\M\\new\\17.M1:2,", "C:\\M\\new\\"},
           {"17.M1:2,S", ""},
       })
    EXPECT_EQ(DirectoryOf(name), directory) << name;
}

class FileSeries : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"BOX.2", "BOX.1", "boxes.txt", "OTHER.OUT", "x.out", "README"})
      f.tree.WriteFile(std::string("MAIL/") + name, "text\r\n");
    // The name begins with BOX, so it would turn up in the same-root series if directories were
    // taken in.
    f.tree.MakeDirectory("MAIL/BOXDIR");
  }
  std::vector<std::string> Start(SeriesMode mode, const char* pattern) {
    State& s = f.program->state;
    s.SeriesMode = mode;
    s.SeriesActive = 1;
    s.FileSpec = pattern;
    StartFileSeries(*f.program);
    std::vector<std::string> names;
    // The members lie in SeriesFiles from index 1 to SeriesCount, not from 0.
    for (int i = 1; i <= s.SeriesCount; ++i) names.push_back(s.SeriesFiles[i].name);
    return names;
  }
  ProgramFixture f;
};

TEST_F(FileSeries, SameRootNameTakesTheFilesWhoseNameBeginsWithIt) {
  EXPECT_EQ(Start(SeriesMode::SameRoot, "C:\\MAIL\\BOX.1"),
            (std::vector<std::string>{"BOX.1", "BOX.2", "boxes.txt"}));
  EXPECT_EQ(f.program->state.FileSpec, "C:\\MAIL\\BOX.1");
  // The field has a fixed width of 12: the root padded to 8, the dot, and the extension padded to
  // 3.
  EXPECT_EQ(f.program->state.SeriesFiles[1].field, "BOX     .1  ");
}

TEST_F(FileSeries, SameExtensionIgnoresLetterCase) {
  EXPECT_EQ(Start(SeriesMode::SameExtension, "C:\\MAIL\\X.OUT"),
            (std::vector<std::string>{"OTHER.OUT", "x.out"}));
}

TEST_F(FileSeries, AllFilesLeavesDirectoriesOut) {
  // The order is by byte value, so the capital names, README included, come before boxes.txt.
  EXPECT_EQ(
      Start(SeriesMode::AllFiles, "C:\\MAIL\\README"),
      (std::vector<std::string>{"BOX.1", "BOX.2", "OTHER.OUT", "README", "boxes.txt", "x.out"}));
}

TEST_F(FileSeries, NoMemberEndsTheSeries) {
  EXPECT_TRUE(Start(SeriesMode::SameRoot, "C:\\MAIL\\NOTHING.1").empty());
  // With no member found, the specification falls back to the whole directory and the series is
  // switched off.
  EXPECT_EQ(f.program->state.FileSpec, "C:\\MAIL\\*.*");
  EXPECT_EQ(f.program->state.SeriesActive, 0);
}

}  // namespace
}  // namespace tolvar
