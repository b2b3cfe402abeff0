#include <gtest/gtest.h>

#include "platform/dos_files.h"
#include "support/scratch_directory.h"

namespace tolvar {
namespace {

using testing::ScratchDirectory;

// C: is the scratch root, working in C:\work\Main; D: is C:\dd.
class DosNames : public ::testing::Test {
 protected:
  DosNames() : files(MakeFiles()) {}

  DosFiles MakeFiles() {
    scratch.WriteFile("Mail/Inbox.TXT", "x");
    scratch.MakeDirectory("Mail/old");
    scratch.WriteFile("work/Main/notes.txt", "x");
    // Three names that differ only in letter case, here and partly in three, let the tests tell
    // the lookup steps apart; this needs a case-sensitive file system.
    scratch.WriteFile("two/abc", "x");
    scratch.WriteFile("two/ABC", "x");
    scratch.WriteFile("two/aBc", "x");
    scratch.WriteFile("three/Xyz", "x");
    scratch.WriteFile("three/xyz", "x");
    scratch.WriteFile("three/MiXed", "x");
    scratch.WriteFile("my files/a b.txt", "x");
    scratch.WriteFile("q'uote\"d$x.txt", "x");
    scratch.MakeDirectory("dd");
    // Shares its first letters with dd, so a plain prefix comparison would wrongly put it on D:.
    scratch.MakeDirectory("ddx");
    DriveMap drives;
    drives.Map('C', scratch.Root());
    drives.Map('D', scratch.Path("dd"));
    return DosFiles(drives, scratch.Path("work/Main"));
  }

  // Declared before files, because MakeFiles fills it while files is being initialised.
  ScratchDirectory scratch;
  DosFiles files;
};

TEST_F(DosNames, CurrentDriveAndDirectoryComeFromTheWorkingDirectory) {
  EXPECT_EQ(files.CurrentDrive(), 'C');
  EXPECT_EQ(files.CurrentDirectory('C'), "work\\Main");
  EXPECT_EQ(files.CurrentDirectory('c'), "work\\Main");
  // D: is mapped but does not hold the working directory, so it stands at its root.
  EXPECT_EQ(files.CurrentDirectory('D'), "");

  DosFiles onD(files.Drives(), scratch.Path("dd"));
  EXPECT_EQ(onD.CurrentDrive(), 'D');
  EXPECT_EQ(onD.CurrentDirectory('D'), "");
  // The host root lies above both drives; the fallback is the root of C:.
  DosFiles outside(files.Drives(), "/");
  EXPECT_EQ(outside.CurrentDrive(), 'C');
  EXPECT_EQ(outside.CurrentDirectory('C'), "");
}

TEST_F(DosNames, ToHostResolvesDrivesRelativeNamesAndLetterCase) {
  struct Case {
    const char* dos;
    const char* host;  // below the scratch root
  };
  // Each part is looked up in the directory reached so far, and from the first part not found the
  // rest stays as written: \MAIL\New\Letter.Txt becomes Mail/New/Letter.Txt. Parts ".." stop at
  // the drive's root, so of the four in C:..\..\..\..\Mail two climb out of work/Main and two have
  // no effect.
  for (const Case& c : {
           Case{"C:\\MAIL\\INBOX.TXT", "Mail/Inbox.TXT"},
           Case{"c:/mail/inbox.txt", "Mail/Inbox.TXT"},
           Case{"C:\\\\Mail\\\\.\\Inbox.txt", "Mail/Inbox.TXT"},
           Case{"NOTES.TXT", "work/Main/notes.txt"},
           Case{"MAIL\\INBOX.TXT", "work/Main/MAIL/INBOX.TXT"},  // relative, new: as written
           Case{"..\\..\\Mail\\OLD", "Mail/old"},
           Case{"\\..\\..\\mail\\.", "Mail"},
           Case{"C:..\\..\\..\\..\\Mail", "Mail"},  // never above the root
           Case{"\\MAIL\\New\\Letter.Txt", "Mail/New/Letter.Txt"},
           Case{"\\Mail\\Inbox.TXT\\x", "Mail/Inbox.TXT/x"},
           Case{"C:", "work/Main"},
           Case{"C:\\", ""},
           Case{"D:X.TXT", "dd/X.TXT"},  // D: is at its root
           Case{"d:\\..", "dd"},
           Case{"\\two\\abc", "two/abc"},          // the exact name wins
           Case{"\\two\\Abc", "two/ABC"},          // else the upper-case form
           Case{"\\three\\XYz", "three/xyz"},      // else the lower-case form
           Case{"\\three\\mixed", "three/MiXed"},  // else what the directory holds
           Case{"\\MY FILES\\A B.TXT", "my files/a b.txt"},
           Case{"\\Q'UOTE\"D$X.TXT", "q'uote\"d$x.txt"},
           Case{"\\TOL-TEMP.$$$", "TOL-TEMP.$$$"},
       }) {
    HostName host = files.ToHost(c.dos);
    // A name that does not exist yet still resolves without error, so callers can create files
    // with it.
    EXPECT_EQ(host.error, dos_error::kNone) << c.dos;
    EXPECT_EQ(host.path, scratch.Path(c.host)) << c.dos;
  }
}

TEST_F(DosNames, ToHostRefusesUnmappedDrivesAndBrokenNames) {
  struct Case {
    std::string dos;
    int error;
  };
  for (const Case& c : {Case{"E:\\X", dos_error::kDiskNotReady},
                        Case{"e:", dos_error::kDiskNotReady}, Case{"", dos_error::kBadFileName}}) {
    HostName host = files.ToHost(c.dos);
    EXPECT_EQ(host.error, c.error) << c.dos;
    EXPECT_EQ(host.path, "");
  }
}

TEST_F(DosNames, ToDosNamesTheLongestDrive) {
  struct Case {
    std::string host;
    std::optional<std::string> dos;
  };
  // Whole components are compared and the deepest drive root wins: dd/x y is on D:, ddx/y on C:.
  // Paths need not exist, but a relative path or one outside the drives has no DOS name.
  for (const Case& c : {
           Case{scratch.Path("Mail/Inbox.TXT"), "C:\\Mail\\Inbox.TXT"},
           Case{scratch.Root(), "C:\\"},
           Case{scratch.Path("dd"), "D:\\"},
           Case{scratch.Path("dd/x y"), "D:\\x y"},
           Case{scratch.Path("ddx/y"), "C:\\ddx\\y"},
           Case{scratch.Root() + "//Mail/./old/", "C:\\Mail\\old"},
           Case{"/", std::nullopt},
           Case{"Mail", std::nullopt},
       }) {
    EXPECT_EQ(files.ToDos(c.host), c.dos) << c.host;
  }
}

// A host name holding "\" (x\..\..\victim.txt) names that file and no other: in
// a DOS name its backslashes are no separators, so its ".." parts climb nowhere.
TEST_F(DosNames, AHostBackslashStaysInsideItsName) {
  scratch.WriteFile("sub/x\\..\\..\\victim.txt", "junk");
  // The file that would be hit if the backslashes were read as separators: from sub\x the two ".."
  // parts lead back to the root, and victim.txt follows.
  scratch.WriteFile("victim.txt", "IMPORTANT");
  const std::string host = scratch.Path("sub/x\\..\\..\\victim.txt");
  const std::string component = DosComponent("x\\..\\..\\victim.txt");
  EXPECT_EQ(component.find('\\'), std::string::npos);

  EXPECT_EQ(files.ToDos(host), "C:\\sub\\" + component);
  EXPECT_EQ(files.ToHost("C:\\SUB\\" + component).path, host);
  // ShownName brings the backslashes back for display; its result no longer works as a DOS name,
  // since ToHost would split it at them.
  EXPECT_EQ(ShownName("C:\\sub\\" + component), "C:\\sub\\x\\..\\..\\victim.txt");

  std::vector<FoundFile> found;
  ASSERT_EQ(files.Find("C:\\SUB\\X*.*", dos_attr::kArchive, found), 0);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, component);
  // A name from Find can be appended to its directory as it is and leads back to the same file.
  EXPECT_EQ(files.ToHost("C:\\SUB\\" + found[0].name).path, host);

  // A working directory whose name holds one.
  scratch.MakeDirectory("a\\..\\b");
  // The directory is a single component below the root, so its ".." must not shorten the current
  // directory.
  DosFiles inside(files.Drives(), scratch.Path("a\\..\\b"));
  EXPECT_EQ(inside.CurrentDirectory('C'), DosComponent("a\\..\\b"));
  EXPECT_EQ(inside.ToHost("NOTE").path, scratch.Path("a\\..\\b/NOTE"));
}

}  // namespace
}  // namespace tolvar
