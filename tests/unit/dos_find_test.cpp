/*
 * Runs DosFiles::Find on a real scratch directory and checks which entries a DOS pattern and
 * attribute mask select, in what order, with which attributes, sizes and dates, and which error
 * code comes back. The fixture builds the tree and the drive map while it constructs its files
 * member, so each test starts from the same entries. Results arrive in a vector passed by
 * reference, which a failing search must leave empty. Tests that depend on permission bits run
 * through AsUnprivilegedUser, because root is not bound by them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <ctime>

#include "platform/dos_files.h"
#include "support/scratch_directory.h"
#include "support/unprivileged_user.h"

namespace tolvar {
namespace {

using testing::AsUnprivilegedUser;
using testing::ScratchDirectory;
using Names = std::vector<std::string>;

constexpr int kBrowserMask = dos_attr::kDirectory | dos_attr::kArchive;
constexpr int kEverything = dos_attr::kHidden | dos_attr::kSystem | kBrowserMask;

// C: is the scratch root and the working directory is C:\find; D: is C:\find\sub.
class DosFind : public ::testing::Test {
 protected:
  DosFind() : files(MakeFiles()) {}

  DosFiles MakeFiles() {
    for (const char* name : {"b.txt", "A.TXT", "box", "box.1", "BOX.TXT", "a.out", "a", ".hidden"})
      scratch.WriteFile(std::string("find/") + name, "12345");
    scratch.MakeDirectory("find/sub");
    scratch.MakeDirectory("find/.hdir");
    scratch.MakeFifo("find/fifo");
    // The target does not exist, so the link cannot be followed; the tests expect it to be listed
    // like the fifo, as a system entry.
    scratch.MakeSymlink("find/dangling", "nowhere");
    scratch.MakeSymlink("find/linkdir", "sub");
    scratch.MakeSymlink("find/linkfile", "b.txt");
    DriveMap drives;
    drives.Map('C', scratch.Root());
    drives.Map('D', scratch.Path("find/sub"));
    return DosFiles(drives, scratch.Path("find"));
  }

  // Checks the result code itself and returns the names in the order found, so a caller's
  // comparison covers the order too.
  Names FoundNames(std::string_view pattern, int mask, int expectedResult = 0) {
    std::vector<FoundFile> found;
    EXPECT_EQ(files.Find(pattern, mask, found), expectedResult) << pattern;
    Names names;
    for (const FoundFile& file : found) names.push_back(file.name);
    return names;
  }

  // Must stay declared before files: members are initialised in declaration order, and MakeFiles,
  // the initialiser of files, already writes into scratch.
  ScratchDirectory scratch;
  DosFiles files;
};

TEST_F(DosFind, PatternsAndMasksInNameOrder) {
  struct Case {
    const char* pattern;
    int mask;
    Names names;
  };
  // Ordinary files match even with mask 0, while directories, hidden and system entries need their
  // own bit. An entry with two such bits needs both: kHidden alone finds .hidden but not the
  // directory .hdir. Names sort by byte value, so A.TXT and BOX.TXT come before a. A drive's root
  // lists no "." or "..".
  for (const Case& c : {
           Case{"C:\\find\\*.*",
                kBrowserMask,
                {".", "..", "A.TXT", "BOX.TXT", "a", "a.out", "b.txt", "box", "box.1", "linkdir",
                 "linkfile", "sub"}},
           Case{"C:\\FIND\\*",
                0,
                {"A.TXT", "BOX.TXT", "a", "a.out", "b.txt", "box", "box.1", "linkfile"}},
           Case{"*.*",
                kEverything,
                {".", "..", ".hdir", ".hidden", "A.TXT", "BOX.TXT", "a", "a.out", "b.txt", "box",
                 "box.1", "dangling", "fifo", "linkdir", "linkfile", "sub"}},
           Case{"*.*",
                dos_attr::kHidden,
                {".hidden", "A.TXT", "BOX.TXT", "a", "a.out", "b.txt", "box", "box.1", "linkfile"}},
           Case{"*.*",
                dos_attr::kSystem,
                {"A.TXT", "BOX.TXT", "a", "a.out", "b.txt", "box", "box.1", "dangling", "fifo",
                 "linkfile"}},
           Case{"\\find\\BOX.*", kBrowserMask, {"BOX.TXT", "box", "box.1"}},
           Case{"c:*.OUT", kBrowserMask, {"a.out"}},
           Case{"?.*", kBrowserMask, {"A.TXT", "a", "a.out", "b.txt"}},
           Case{"SUB", kBrowserMask, {"sub"}},
           Case{"SUB", 0, {}},
           Case{"C:\\find\\sub\\*.*", kBrowserMask, {".", ".."}},
           Case{"D:\\*.*", kBrowserMask, {}},  // the same directory as a drive's root
           Case{"C:\\*.*", kBrowserMask, {"find"}},
       }) {
    // A search without matches is an error, not a success with an empty list.
    int expected = c.names.empty() ? dos_error::kFileNotFound : dos_error::kNone;
    EXPECT_EQ(FoundNames(c.pattern, c.mask, expected), c.names) << c.pattern << " " << c.mask;
  }
}

TEST_F(DosFind, AttributesAndSizes) {
  std::vector<FoundFile> found;
  ASSERT_EQ(files.Find("*.*", kEverything, found), 0);
  std::map<std::string, std::pair<int, int64_t>> seen;
  // A name missing from the result would read back as {0, 0}, which fails below because each
  // expected attribute is nonzero.
  for (const FoundFile& file : found) seen[file.name] = {file.attribute, file.size};
  using Seen = std::pair<int, int64_t>;
  // The bits add up: .hidden is 32 + 2 (archive, hidden) and .hdir is 16 + 2 (directory, hidden).
  // Links take the attribute of their target, while fifo and dangling carry only the system bit,
  // 4.
  EXPECT_EQ(seen["."], (Seen{16, 0}));
  EXPECT_EQ(seen[".."], (Seen{16, 0}));
  EXPECT_EQ(seen["b.txt"], (Seen{32, 5}));
  EXPECT_EQ(seen["linkfile"], (Seen{32, 5}));
  EXPECT_EQ(seen["sub"], (Seen{16, 0}));
  EXPECT_EQ(seen["linkdir"], (Seen{16, 0}));
  EXPECT_EQ(seen[".hidden"], (Seen{34, 5}));
  EXPECT_EQ(seen[".hdir"], (Seen{18, 0}));
  EXPECT_EQ(seen["fifo"], (Seen{4, 0}));
  EXPECT_EQ(seen["dangling"], (Seen{4, 0}));
}

// The search gives each file's date, so that a listing never opens the file for it.
TEST_F(DosFind, FilesCarryTheirDateDirectoriesNone) {
  std::tm noonOnNewYearsEve{};
  // tm_year counts from 1900 and tm_mon from 0, so 99 and 11 mean December 1999.
  noonOnNewYearsEve.tm_year = 99;
  noonOnNewYearsEve.tm_mon = 11;
  noonOnNewYearsEve.tm_mday = 31;
  noonOnNewYearsEve.tm_hour = 12;
  // A negative value lets mktime work out whether daylight saving time applies.
  noonOnNewYearsEve.tm_isdst = -1;
  scratch.SetModified("find/b.txt", std::mktime(&noonOnNewYearsEve));
  std::vector<FoundFile> found;
  ASSERT_EQ(files.Find("*.*", kEverything, found), 0);
  for (const FoundFile& file : found) {
    // The date is tied to the archive bit, so fifo and dangling have none either.
    EXPECT_EQ(file.date.has_value(), (file.attribute & dos_attr::kArchive) != 0) << file.name;
    if (file.name != "b.txt") continue;
    ASSERT_TRUE(file.date);
    EXPECT_EQ((std::array{file.date->year, file.date->month, file.date->day}),
              (std::array{1999, 12, 31}));
  }
}

// A limit keeps the first entries the directory gives, "." and ".." first.
TEST_F(DosFind, ALimitKeepsTheFirstEntries) {
  for (size_t limit : {size_t{1}, size_t{2}, size_t{5}}) {
    std::vector<FoundFile> found;
    ASSERT_EQ(files.Find("*.*", kEverything, found, limit), 0);
    ASSERT_EQ(found.size(), limit);
    EXPECT_EQ(found[0].name, ".");
  }
  std::vector<FoundFile> all;
  ASSERT_EQ(files.Find("*.*", kEverything, all), 0);
  std::vector<FoundFile> found;
  // A limit equal to the number of entries, 16 here, must not drop the last one.
  ASSERT_EQ(files.Find("*.*", kEverything, found, all.size()), 0);
  EXPECT_EQ(found.size(), all.size());
}

TEST_F(DosFind, ReadOnlyFilesCarryTheReadOnlyBit) {
  // Root may write to a file whatever its mode, so the 0444 below means something only for an
  // ordinary user.
  AsUnprivilegedUser(scratch, [&] {
    ASSERT_EQ(chmod(scratch.Path("find/b.txt").c_str(), 0444), 0);
    std::vector<FoundFile> found;
    // Mask 0 still finds the file: the read-only bit is reported but does not filter.
    ASSERT_EQ(files.Find("B.TXT", 0, found), 0);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].attribute, dos_attr::kArchive | dos_attr::kReadOnly);
  });
}

TEST_F(DosFind, Errors) {
  struct Case {
    const char* pattern;
    int error;
  };
  for (const Case& c :
       {Case{"Z:\\*.*", dos_error::kDiskNotReady}, Case{"C:\\nodir\\*.*", dos_error::kPathNotFound},
        Case{"C:\\find\\b.txt\\*.*", dos_error::kPathNotFound},
        Case{"C:\\find\\*.XYZ", dos_error::kFileNotFound},
        Case{"C:\\find\\", dos_error::kFileNotFound}, Case{"C:\\nodir\\", dos_error::kPathNotFound},
        Case{"", dos_error::kBadFileName}}) {
    // The leftover entry shows that a failing search clears the vector rather than leaving it
    // untouched.
    std::vector<FoundFile> found{FoundFile{"stale", 0, 0, std::nullopt}};
    EXPECT_EQ(files.Find(c.pattern, kBrowserMask, found), c.error) << c.pattern;
    EXPECT_TRUE(found.empty()) << c.pattern;
  }
}

TEST_F(DosFind, AnUnreadableDirectoryIsAnError) {
  AsUnprivilegedUser(scratch, [&] {
    ASSERT_EQ(chmod(scratch.Path("find/sub").c_str(), 0), 0);
    std::vector<FoundFile> found;
    EXPECT_EQ(files.Find("C:\\find\\sub\\*.*", kBrowserMask, found), dos_error::kPermissionDenied);
    // Gives the rights back so that the tree can be read again when it is removed. The check above
    // is an EXPECT, so this line runs even if it fails.
    chmod(scratch.Path("find/sub").c_str(), 0755);
  });
}

}  // namespace
}  // namespace tolvar
