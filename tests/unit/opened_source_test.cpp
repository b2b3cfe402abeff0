/*
 * Checks how a DOS-style name is opened and classified, and whether the opened file is still the
 * one under that name later. The fixture supplies a scratch tree that serves as drive C: and the
 * name lookup, files. Each test puts something in the tree, opens it through OpenedSource::Open
 * and compares what the source reports.
 */
#include "platform/opened_source.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "support/scratch_drive.h"
#include "support/unprivileged_user.h"

namespace tolvar {
namespace {

using Found = OpenedSource::Found;

class OpenedSourceTest : public testing::ScratchDriveTest {};

TEST_F(OpenedSourceTest, TellsWhatTheFirstByteFound) {
  scratch.WriteFile("Mail/Inbox.txt", "From ann@x.org Mon Jan  5 10:00:00 2026\n");
  scratch.WriteFile("Mail/empty", "");
  scratch.MakeDirectory("Mail/cur");
  scratch.MakeFifo("Mail/fifo");
  struct Case {
    const char* name;
    Found found;
    int error;
    int64_t size;
  };
  // A directory and a FIFO report the same error as a missing name, and a drive that is not there
  // has an error of its own. A plain open for reading of a FIFO with no writer would block, so the
  // test also hangs if Open waits on one.
  for (const Case& c : {
           Case{"C:\\MAIL\\INBOX.TXT", Found::Readable, dos_error::kNone, 40},
           Case{"C:\\MAIL\\EMPTY", Found::Empty, dos_error::kNone, 0},
           Case{"C:\\MAIL\\GONE.TXT", Found::Error, dos_error::kFileNotFound, 0},
           Case{"C:\\MAIL\\CUR", Found::Error, dos_error::kFileNotFound, 0},
           Case{"C:\\MAIL\\FIFO", Found::Error, dos_error::kFileNotFound, 0},
           Case{"Q:\\INBOX.TXT", Found::Error, dos_error::kDiskNotReady, 0},
           Case{"", Found::Error, dos_error::kBadFileName, 0},
       }) {
    const OpenedSource source = OpenedSource::Open(files, c.name);
    EXPECT_EQ(source.Name(), c.name);
    EXPECT_EQ(source.WhatFound(), c.found) << c.name;
    EXPECT_EQ(source.Readable(), c.found == Found::Readable) << c.name;
    EXPECT_EQ(source.Error(), c.error) << c.name;
    EXPECT_EQ(source.Size(), c.size) << c.name;
  }
}

TEST_F(OpenedSourceTest, AFileTheUserMayNotReadIsNotFound) {
  scratch.WriteFile("secret", "mail");
  testing::AsUnprivilegedUser(scratch, [&] {
    // Root passes over permission bits, so mode 0 only keeps the file from being read when the
    // test runs as an ordinary user.
    ASSERT_EQ(chmod(scratch.Path("secret").c_str(), 0), 0);
    const OpenedSource source = OpenedSource::Open(files, "C:\\SECRET");
    EXPECT_EQ(source.WhatFound(), Found::Error);
    EXPECT_EQ(source.Error(), dos_error::kFileNotFound);
  });
}

// Mail a deliverer appends lands in the file opened; a file renamed over the name is another.
TEST_F(OpenedSourceTest, StaysNamedThroughAppendsButNotAReplacement) {
  scratch.WriteFile("box", "one\n");
  OpenedSource source = OpenedSource::Open(files, "C:\\BOX");
  std::ofstream(scratch.Path("box"), std::ios::app) << "two\n";
  EXPECT_TRUE(source.StillNamed(files));
  // The size follows the file and is not the one at opening: 4 bytes of "one\n" and 4 appended
  // make 8.
  EXPECT_EQ(source.Size(), 8);
  char read[8];
  EXPECT_EQ(source.Content().ReadAt(0, read, sizeof read), 8);

  scratch.WriteFile("new", "new\n");
  // The rename gives the name to another file, while the source still holds the old one.
  ASSERT_EQ(std::rename(scratch.Path("new").c_str(), scratch.Path("box").c_str()), 0);
  EXPECT_FALSE(source.StillNamed(files));
  ASSERT_EQ(std::remove(scratch.Path("box").c_str()), 0);
  EXPECT_FALSE(source.StillNamed(files));
}

}  // namespace
}  // namespace tolvar
