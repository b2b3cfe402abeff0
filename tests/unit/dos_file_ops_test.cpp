/*
 * Opens, writes, removes and renames files by DOS names on a scratch directory mapped as drive C:,
 * and compares the DOS error codes and the real files with what is expected. The fixture puts a
 * file of each kind in place with lower-case names, and the tests mostly ask for them in capitals,
 * so each lookup also exercises matching without regard to case. Checks of the result go through
 * ScratchDirectory with exact names, which shows whether an existing file was used or a second one
 * was made beside it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/dos_files.h"
#include "support/scratch_directory.h"
#include "support/scratch_drive.h"

namespace tolvar {
namespace {

using testing::ScratchDirectory;

// C: is the scratch root and the working directory.
class DosFileOps : public ::testing::Test {
 protected:
  DosFileOps() : files(MakeFiles()) {}

  DosFiles MakeFiles() {
    scratch.WriteFile("inbox", "inbox");
    scratch.WriteFile("other", "other");
    scratch.MakeDirectory("dir");
    // Opening a FIFO normally waits for the other end, so a test would hang if one were opened
    // like a regular file.
    scratch.MakeFifo("fifo");
    scratch.MakeSymlink("link", "other");
    // The target does not exist, so a file of that name appearing later shows that an open went
    // through the link.
    scratch.MakeSymlink("dangling", "made-through-link");
    scratch.MakeSymlink("dirlink", "dir");
    return testing::FilesOnDriveC(scratch);
  }

  // Takes over the opened file and closes it, so the text can be read back from disk right after
  // the call. A failed ASSERT leaves this helper and not the test that called it.
  void Write(OpenedFile opened, std::string_view text) {
    ASSERT_EQ(opened.error, 0);
    ASSERT_TRUE(opened.file.WriteAll(text));
    EXPECT_EQ(opened.file.Close(), 0);
  }

  // Must stay declared before `files`: members are initialized in this order, and MakeFiles fills
  // the scratch directory while `files` is being initialized.
  ScratchDirectory scratch;
  DosFiles files;
};

TEST_F(DosFileOps, CreateTruncatesOrMakesTheNameAsWritten) {
  Write(files.Create("INBOX"), "new");
  EXPECT_EQ(scratch.ReadFile("inbox"), "new");
  // The directory is matched to the existing "dir", while the new file keeps the letters exactly
  // as given.
  Write(files.Create("C:\\DIR\\New.Txt"), "made");
  EXPECT_EQ(scratch.ReadFile("dir/New.Txt"), "made");
}

TEST_F(DosFileOps, CreateOpensNoOtherKindsOfFile) {
  struct Case {
    const char* name;
    int error;
  };
  // An existing name that is not a regular file gives an access error, a missing directory a path
  // error and a drive without a mapping a disk error.
  for (const Case& c :
       {Case{"DIR", dos_error::kPathFileAccess}, Case{"FIFO", dos_error::kPathFileAccess},
        Case{"NODIR\\X", dos_error::kPathNotFound}, Case{"Q:\\X", dos_error::kDiskNotReady}}) {
    OpenedFile opened = files.Create(c.name);
    EXPECT_EQ(opened.error, c.error) << c.name;
    EXPECT_FALSE(opened.file.IsOpen()) << c.name;
  }
}

TEST_F(DosFileOps, AppendCreatesWhenMissingAndAddsAtTheEnd) {
  Write(files.OpenAppend("INBOX"), "+1");
  // Nothing matches this name, so the file is made with its capitals.
  Write(files.OpenAppend("NEW"), "fresh");
  EXPECT_EQ(scratch.ReadFile("inbox"), "inbox+1");
  EXPECT_EQ(scratch.ReadFile("NEW"), "fresh");
  for (const char* name : {"FIFO", "DIR"})
    EXPECT_EQ(files.OpenAppend(name).error, dos_error::kPathFileAccess) << name;
}

// A free name is taken in one step: whatever is at the name already, a link that leads
// nowhere included, is left as it is.
TEST_F(DosFileOps, CreateNewTakesOnlyAFreeName) {
  Write(files.CreateNew("FRESH"), "made");
  EXPECT_EQ(scratch.ReadFile("FRESH"), "made");
  // FRESH is in the list because the call above has just made it, so a second attempt must fail
  // too.
  for (const char* name : {"INBOX", "FRESH", "DIR", "FIFO", "LINK", "DANGLING"}) {
    OpenedFile opened = files.CreateNew(name);
    EXPECT_EQ(opened.error, dos_error::kFileExists) << name;
    EXPECT_FALSE(opened.file.IsOpen()) << name;
  }
  EXPECT_EQ(scratch.ReadFile("inbox"), "inbox");
  EXPECT_EQ(scratch.ReadFile("other"), "other");
  EXPECT_FALSE(scratch.Exists("made-through-link"));
  // A missing directory is told apart from a name already taken.
  EXPECT_EQ(files.CreateNew("NODIR\\X").error, dos_error::kPathNotFound);
}

// The index, the mark lists, the path list and work files are never written elsewhere
// through a link put in their place, whether it leads to a file or nowhere.
TEST_F(DosFileOps, OpensThatWriteRefuseALinkAndLeaveItsTargetAlone) {
  using Open = OpenedFile (*)(const DosFiles&, std::string_view);
  // Lambdas without captures convert to the plain function pointer, so one loop can run all three
  // ways of opening. OpenUpdate is called without its link argument here, and its default refuses.
  struct Case {
    const char* kind;
    Open open;
  };
  for (const Case& c : {
           Case{"create", [](const DosFiles&f, std::string_view n) { return f.Create(n); }},
           Case{"append", [](const DosFiles&f, std::string_view n) { return f.OpenAppend(n); }},
           Case{"update", [](const DosFiles&f, std::string_view n) { return f.OpenUpdate(n); }},
       }) {
    for (const char* name : {"LINK", "DANGLING"}) {
      OpenedFile opened = c.open(files, name);
      EXPECT_EQ(opened.error, dos_error::kPathFileAccess) << c.kind << " " << name;
      EXPECT_FALSE(opened.file.IsOpen()) << c.kind << " " << name;
    }
    EXPECT_EQ(scratch.ReadFile("other"), "other") << c.kind;
    EXPECT_FALSE(scratch.Exists("made-through-link")) << c.kind;
    // A link among the directories above is the user's layout, and is followed.
    const std::string below = std::string("dir/") + c.kind;
    // The file has to exist beforehand because OpenUpdate does not create one. It is empty, so all
    // three ways leave the same content.
    scratch.WriteFile(below, "");
    Write(c.open(files, std::string("DIRLINK\\") + c.kind), c.kind);
    EXPECT_EQ(scratch.ReadFile(below), c.kind);
  }
}

// What the user names is read, or changed in place when asked, wherever a link leads.
TEST_F(DosFileOps, ReadingAndAChosenUpdateFollowALink) {
  // Holds five characters and no terminator, so the length is given when the string is made.
  char head[5] = {};
  EXPECT_EQ(files.OpenRead("LINK").file.Read(head, 5), 5);
  EXPECT_EQ(std::string(head, 5), "other");
  OpenedFile update = files.OpenUpdate("LINK", AtLink::Follow);
  ASSERT_EQ(update.error, 0);
  // Update does not truncate: one letter goes over the first of five, and "other" becomes "Other".
  ASSERT_TRUE(update.file.WriteAll("O"));
  EXPECT_EQ(update.file.Close(), 0);
  EXPECT_EQ(scratch.ReadFile("other"), "Other");
  // Following a link still does not create the file it names.
  EXPECT_EQ(files.OpenUpdate("DANGLING", AtLink::Follow).error, dos_error::kFileNotFound);
}

TEST_F(DosFileOps, ReadAndUpdateOpenExistingRegularFilesOnly) {
  OpenedFile update = files.OpenUpdate("INBOX");
  ASSERT_EQ(update.error, 0);
  // From offset 2, "BO" goes over "bo", which turns "inbox" into "inBOx" with its size unchanged.
  ASSERT_TRUE(update.file.Seek(2));
  ASSERT_TRUE(update.file.WriteAll("BO"));
  char head[3] = {};
  // ReadAt leaves the position alone: it is still 2 + 2 = 4 below, where the write ended. The
  // third byte of `head` stays zero and ends the string.
  EXPECT_EQ(update.file.ReadAt(0, head, 2), 2);
  EXPECT_EQ(std::string(head), "in");
  EXPECT_EQ(update.file.Position(), 4);
  EXPECT_EQ(update.file.Size(), 5);
  EXPECT_TRUE(update.file.Sync());
  EXPECT_EQ(update.file.Close(), 0);
  EXPECT_EQ(scratch.ReadFile("inbox"), "inBOx");

  OpenedFile read = files.OpenRead("c:\\INBOX");
  char all[8] = {};
  EXPECT_EQ(read.file.Read(all, sizeof all), 5);
  // Zero means the end of the file, after a first read that returned fewer bytes than asked for.
  EXPECT_EQ(read.file.Read(all, sizeof all), 0);
  EXPECT_FALSE(read.file.WriteAll("x"));

  struct Case {
    const char* name;
    int error;
  };
  // Both ways of opening must agree on the error, and neither may make the missing file, which is
  // checked after the loop.
  for (const Case& c :
       {Case{"NONE", dos_error::kFileNotFound}, Case{"NODIR\\NONE", dos_error::kPathNotFound},
        Case{"DIR", dos_error::kPathFileAccess}, Case{"FIFO", dos_error::kPathFileAccess}}) {
    EXPECT_EQ(files.OpenRead(c.name).error, c.error) << c.name;
    EXPECT_EQ(files.OpenUpdate(c.name).error, c.error) << c.name;
  }
  EXPECT_FALSE(scratch.Exists("NONE"));
}

TEST_F(DosFileOps, Remove) {
  EXPECT_EQ(files.Remove("INBOX"), 0);
  EXPECT_FALSE(scratch.Exists("inbox"));
  // The name was matched without regard to case the first time, and now nothing is left to match.
  EXPECT_EQ(files.Remove("INBOX"), dos_error::kFileNotFound);
  EXPECT_EQ(files.Remove("NODIR\\X"), dos_error::kPathNotFound);
  EXPECT_EQ(files.Remove("DIR"), dos_error::kPathFileAccess);
  EXPECT_TRUE(scratch.Exists("dir"));
}

TEST_F(DosFileOps, RenameNeverReplacesAnotherFile) {
  // A second name for the same file as "other", which is still a different file from "inbox" and
  // so may not be replaced.
  ASSERT_EQ(link(scratch.Path("other").c_str(), scratch.Path("hard").c_str()), 0);
  // The first two differ from "other" in case at most, so a check for the exact name alone would
  // miss "OTHER". LINK is taken as a name in itself, wherever it leads.
  for (const char* target : {"OTHER", "Other", "HARD", "DIR", "LINK"})
    EXPECT_EQ(files.Rename("INBOX", target), dos_error::kFileExists) << target;
  EXPECT_EQ(scratch.ReadFile("inbox"), "inbox");
  EXPECT_EQ(scratch.ReadFile("other"), "other");
  EXPECT_EQ(files.Rename("NONE", "X"), dos_error::kFileNotFound);
  EXPECT_EQ(files.Rename("INBOX", "NODIR\\X"), dos_error::kPathNotFound);
  EXPECT_EQ(files.Rename("INBOX", "Q:\\X"), dos_error::kDiskNotReady);
  // The root of a drive leaves no file name to rename to.
  EXPECT_EQ(files.Rename("INBOX", "C:\\"), dos_error::kPathFileAccess);
}

TEST_F(DosFileOps, RenameMovesAndChangesLetterCase) {
  EXPECT_EQ(files.Rename("INBOX", "DIR\\Box.Txt"), 0);
  EXPECT_EQ(scratch.ReadFile("dir/Box.Txt"), "inbox");
  // The source is found as "Box.Txt" while the target is taken as written, so an existing match
  // that is the source itself must not count as a name already taken.
  EXPECT_EQ(files.Rename("DIR\\BOX.TXT", "DIR\\BOX.TXT"), 0);  // only the case differs: done
  EXPECT_FALSE(scratch.Exists("dir/Box.Txt"));
  EXPECT_EQ(scratch.ReadFile("dir/BOX.TXT"), "inbox");
  EXPECT_EQ(files.Rename("DIR\\BOX.TXT", "dir\\BOX.TXT"), 0);  // the same name: nothing to do
  EXPECT_EQ(scratch.ReadFile("dir/BOX.TXT"), "inbox");
  // Directories can be renamed as well, and their contents go with them.
  EXPECT_EQ(files.Rename("DIR", "Folder"), 0);
  EXPECT_EQ(scratch.ReadFile("Folder/BOX.TXT"), "inbox");
}

TEST_F(DosFileOps, ReplaceMovesOverTheTarget) {
  // The existing "other" keeps its own spelling and gets the new content; no "OTHER" is made
  // beside it.
  EXPECT_EQ(files.Replace("INBOX", "OTHER"), 0);
  EXPECT_EQ(scratch.ReadFile("other"), "inbox");
  EXPECT_FALSE(scratch.Exists("inbox"));
  // Without an existing target, Replace acts as a plain rename to the name as written.
  EXPECT_EQ(files.Replace("OTHER", "NEW"), 0);
  EXPECT_EQ(scratch.ReadFile("NEW"), "inbox");
  // Both failures must leave the file NEW in place, as the last check confirms.
  EXPECT_EQ(files.Replace("NONE", "NEW"), dos_error::kFileNotFound);
  EXPECT_EQ(files.Replace("NEW", "NODIR\\X"), dos_error::kPathNotFound);
  EXPECT_EQ(scratch.ReadFile("NEW"), "inbox");
}

}  // namespace
}  // namespace tolvar
