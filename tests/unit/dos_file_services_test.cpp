/*
 * Asks DosFiles about files, directories and drives and copies files with it, against a small tree
 * on disk. Queries report failure by false or an empty optional. CopyFile returns 0, a DOS error
 * code when the source cannot be found, or -1 when the copy itself or its destination fails. After
 * a failed copy the tests look at the destination and at the number of directory entries, so a
 * damaged file or a leftover work file would be noticed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <string>

#include "platform/dos_files.h"
#include "support/scratch_directory.h"
#include "support/unprivileged_user.h"

namespace tolvar {
namespace {

using testing::AsUnprivilegedUser;
using testing::ScratchDirectory;

// C: is the scratch root and the working directory; P: is this process's /proc directory.
class DosFileServices : public ::testing::Test {
 protected:
  DosFileServices() : files(MakeFiles()) {}

  DosFiles MakeFiles() {
    scratch.WriteFile("Mail/Inbox.txt", "inbox");
    scratch.MakeFifo("Mail/fifo");
    scratch.MakeSymlink("Mail/link", "Inbox.txt");
    scratch.MakeSymlink("Mail/dangling", "nowhere");
    DriveMap drives;
    drives.Map('C', scratch.Root());
    // Nothing makes this directory, so M: is a drive that is mapped but not ready, unlike Q: and
    // Z:, which have no mapping.
    drives.Map('M', scratch.Path("missing"));
    drives.Map('P', "/proc/self");
    return DosFiles(drives, scratch.Root());
  }

  // Local time, as file dates are read.
  static std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    struct tm local = {};
    // The structure counts years from 1900 and months from 0, so December 1999 is stored as 99 and
    // 11.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime find out whether daylight saving time applied on that date.
    local.tm_isdst = -1;
    return mktime(&local);
  }

  // Gives a repeatable text that runs through all 26 letters before it repeats: a, h, o, v, c and
  // so on. 4096 is not a multiple of 26, so a block of that size copied twice or to the wrong
  // place changes the text.
  static std::string Pattern(size_t size) {
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i * 7 % 26);
    return text;
  }

  int64_t ModifiedAt(std::string_view relative) {
    struct stat info;
    EXPECT_EQ(stat(scratch.Path(relative).c_str(), &info), 0);
    return info.st_mtime;
  }

  // Counts what a DOS search for "*.*" finds. Below the root this includes "." and "..", while for
  // the root, given as an empty name, it does not.
  size_t EntriesIn(std::string_view relative) {
    std::vector<FoundFile> found;
    files.Find(std::string("C:\\") + std::string(relative) + "\\*.*", 255, found);
    return found.size();
  }

  // Has to come before `files`, whose initializer calls MakeFiles and writes into this directory.
  ScratchDirectory scratch;
  DosFiles files;
};

TEST_F(DosFileServices, ExistenceTests) {
  EXPECT_TRUE(files.FileExists("C:\\MAIL\\INBOX.TXT"));
  // A link counts by what it leads to, so this one exists and the dangling one below does not.
  EXPECT_TRUE(files.FileExists("mail\\link"));
  EXPECT_FALSE(files.FileExists("C:\\MAIL"));        // a directory
  EXPECT_FALSE(files.FileExists("C:\\MAIL\\FIFO"));  // never opened, so never waits
  EXPECT_FALSE(files.FileExists("C:\\MAIL\\dangling"));
  EXPECT_FALSE(files.FileExists("C:\\MAIL\\NONE.TXT"));
  EXPECT_FALSE(files.FileExists("Z:\\X"));

  EXPECT_TRUE(files.DirectoryExists("C:\\mail"));
  EXPECT_TRUE(files.DirectoryExists("C:\\"));
  EXPECT_TRUE(files.DirectoryExists("C:\\MAIL\\"));
  EXPECT_FALSE(files.DirectoryExists("C:\\MAIL\\INBOX.TXT"));
  EXPECT_FALSE(files.DirectoryExists("C:\\OLD"));
  EXPECT_EQ(files.CurrentDrive(), 'C');  // asking moves nothing
  // An empty string stands for the root, so the earlier questions about other directories did not
  // change it.
  EXPECT_EQ(files.CurrentDirectory('C'), "");

  EXPECT_TRUE(files.DriveReady('C'));
  EXPECT_TRUE(files.DriveReady('c'));
  EXPECT_FALSE(files.DriveReady('M'));  // mapped to a directory that is not there
  EXPECT_FALSE(files.DriveReady('Q'));
}

TEST_F(DosFileServices, AWritableDriveIsAReadyOneNotMountedReadOnly) {
  EXPECT_TRUE(files.DriveWritable('C'));
  EXPECT_FALSE(files.DriveWritable('M'));
  EXPECT_FALSE(files.DriveWritable('Q'));
  // A read-only mount stands for a write-protected disk, when this machine has one.
  std::ifstream mounts("/proc/self/mounts");
  std::string device, directory, type, options;
  while (mounts >> device >> directory >> type >> options) {
    // Skips the remaining fields of the line, so the next round starts at a device name again.
    mounts.ignore(1024, '\n');
    // The options field of a read-only mount starts with "ro,". Mounts this user cannot read or
    // enter are passed over, since they could fail for a different reason.
    if (!options.starts_with("ro,") || access(directory.c_str(), R_OK | X_OK) != 0) continue;
    DriveMap drives;
    drives.Map('R', directory);
    // A separate object is needed because the fixture has no drive for this directory.
    const DosFiles readOnly(drives, scratch.Root());
    if (!readOnly.DriveReady('R')) continue;
    EXPECT_FALSE(readOnly.DriveWritable('R')) << directory;
    // One such mount is enough, and the loop stops at the first that is ready.
    return;
  }
}

TEST_F(DosFileServices, FileDateIsTheLocalLastWriteTime) {
  // The odd number of seconds matters: a date rounded to the two-second steps of DOS would not
  // give 7 back.
  scratch.SetModified("Mail/Inbox.txt", LocalTime(1999, 12, 31, 23, 58, 7));
  std::optional<DosDateTime> date = files.FileDate("C:\\MAIL\\INBOX.TXT");
  ASSERT_TRUE(date);
  EXPECT_EQ((std::vector<int>{date->year, date->month, date->day, date->hour, date->minute,
                              date->second}),
            (std::vector<int>{1999, 12, 31, 23, 58, 7}));
  EXPECT_FALSE(files.FileDate("C:\\MAIL\\NONE"));
  EXPECT_FALSE(files.FileDate("C:\\MAIL"));
  EXPECT_FALSE(files.FileDate("C:\\MAIL\\FIFO"));
}

TEST_F(DosFileServices, FreeBytesOfReadyDrivesOnly) {
  std::optional<int64_t> free = files.FreeBytes('C');
  ASSERT_TRUE(free);
  // Zero is accepted because a full disk is still a ready one.
  EXPECT_GE(*free, 0);
  EXPECT_FALSE(files.FreeBytes('Q'));
  EXPECT_FALSE(files.FreeBytes('M'));
}

TEST_F(DosFileServices, CopyKeepsContentAndDate) {
  // A date long past cannot be confused with the time at which the copy is written.
  std::time_t old = LocalTime(2001, 2, 3, 4, 5, 6);
  // Covers an empty file, one of 4096 bytes, one a single byte longer than twice that, and a large
  // one. Each copy goes over the one before, so from the second round on an existing file is
  // replaced.
  for (size_t size : {size_t{0}, size_t{4096}, size_t{8193}, size_t{300000}}) {
    std::string name = "src" + std::to_string(size);
    scratch.WriteFile(name, Pattern(size));
    scratch.SetModified(name, old);
    ASSERT_EQ(files.CopyFile("C:\\" + name, "C:\\MAIL\\COPY"), 0) << size;
    EXPECT_EQ(scratch.ReadFile("Mail/COPY"), Pattern(size)) << size;
    EXPECT_EQ(ModifiedAt("Mail/COPY"), old) << size;
  }
  EXPECT_EQ(EntriesIn("MAIL"), 7u);  // ".", "..", the copy and the four made above: no leftovers
}

TEST_F(DosFileServices, CopyOverAnExistingFileReplacesIt) {
  // Longer than the five characters copied over it, so an old tail left behind would show.
  scratch.WriteFile("Mail/old.txt", "a much longer old content");
  ASSERT_EQ(chmod(scratch.Path("Mail/old.txt").c_str(), 0640), 0);
  ASSERT_EQ(files.CopyFile("C:\\MAIL\\INBOX.TXT", "C:\\MAIL\\OLD.TXT"), 0);
  EXPECT_EQ(scratch.ReadFile("Mail/old.txt"), "inbox");
  EXPECT_FALSE(scratch.Exists("Mail/OLD.TXT"));
  struct stat info;
  ASSERT_EQ(stat(scratch.Path("Mail/old.txt").c_str(), &info), 0);
  // The mask removes the file type bits. The destination keeps its own permissions and, as checked
  // above, its own spelling.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(DosFileServices, CopyOntoItselfFailsAndKeepsTheFile) {
  // A second name for the same file: comparing names would not reveal that source and destination
  // are one.
  ASSERT_EQ(link(scratch.Path("Mail/Inbox.txt").c_str(), scratch.Path("hard").c_str()), 0);
  for (const char* target : {"C:\\MAIL\\INBOX.TXT", "C:\\Mail\\Inbox.txt", "C:\\HARD"}) {
    EXPECT_EQ(files.CopyFile("C:\\MAIL\\INBOX.TXT", target), -1) << target;
    EXPECT_EQ(scratch.ReadFile("Mail/Inbox.txt"), "inbox") << target;
  }
  // Through a symbolic link at the destination: refused, the file it leads to untouched.
  EXPECT_EQ(files.CopyFile("C:\\MAIL\\INBOX.TXT", "C:\\MAIL\\LINK"), -1);
  scratch.WriteFile("other", "other");
  // The source is now a different file from the one the link leads to, so the refusal comes from
  // the link itself and not from copying a file onto itself.
  EXPECT_EQ(files.CopyFile("C:\\OTHER", "C:\\MAIL\\LINK"), -1);
  EXPECT_EQ(scratch.ReadFile("Mail/Inbox.txt"), "inbox");
}

TEST_F(DosFileServices, CopyResults) {
  struct Case {
    const char* from;
    const char* to;
    int result;
  };
  // The first three rows fail at the source and return its DOS error. The others have a good
  // source and a destination that cannot be written, which gives -1 whatever the cause.
  for (const Case& c : {
           Case{"C:\\MAIL\\NONE", "C:\\X", dos_error::kFileNotFound},
           Case{"C:\\NODIR\\NONE", "C:\\X", dos_error::kPathNotFound},
           Case{"Q:\\NONE", "C:\\X", dos_error::kDiskNotReady},
           Case{"C:\\MAIL\\INBOX.TXT", "C:\\NODIR\\X", -1},
           Case{"C:\\MAIL\\INBOX.TXT", "C:\\MAIL", -1},
           Case{"C:\\MAIL\\INBOX.TXT", "C:\\MAIL\\FIFO", -1},
           Case{"C:\\MAIL\\INBOX.TXT", "Q:\\X", -1},
       }) {
    EXPECT_EQ(files.CopyFile(c.from, c.to), c.result) << c.from << " -> " << c.to;
  }
  // A source that cannot be opened must not leave an empty destination behind.
  EXPECT_FALSE(scratch.Exists("X"));
}

TEST_F(DosFileServices, AFailedReadNeverReportsSuccessNorHarmsTheDestination) {
  // Reading this process's memory file from offset 0 fails with an I/O error.
  scratch.WriteFile("keep", "kept");
  // The source opens normally and fails at the first read, so the error arrives after the copy has
  // begun. The old content must survive this, which rules out truncating the destination first.
  EXPECT_EQ(files.CopyFile("P:\\mem", "C:\\KEEP"), -1);
  EXPECT_EQ(scratch.ReadFile("keep"), "kept");
  EXPECT_EQ(EntriesIn(""), 2u);  // Mail and keep: nothing left over
}

TEST_F(DosFileServices, CopyRefusesAReadOnlyDestination) {
  scratch.WriteFile("ro", "ro");
  // Permission bits do not hold back the superuser, so the check needs an ordinary user to mean
  // anything when the tests run as root.
  AsUnprivilegedUser(scratch, [&] {
    ASSERT_EQ(chmod(scratch.Path("ro").c_str(), 0444), 0);
    // Moving a finished copy over this name would need write permission for the directory alone,
    // so the read-only mode of the file itself has to be respected separately.
    EXPECT_EQ(files.CopyFile("C:\\MAIL\\INBOX.TXT", "C:\\RO"), -1);
    EXPECT_EQ(scratch.ReadFile("ro"), "ro");
  });
}

}  // namespace
}  // namespace tolvar
