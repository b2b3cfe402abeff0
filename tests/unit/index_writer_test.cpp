/*
 * Checks an index byte for byte through its life: IndexWriter gathers record lines and puts the
 * file in place at Finish, LoadIndex reads it into the program's State, and FlushMarks writes
 * changed marks back into it. The tests share the fixture's State and file tree, so a test that
 * loads an index gives its header the size held in SourceSize. A file is one header line and two
 * lines for each item, each 80 characters and CR LF, which is why 82 and 164 recur in the offsets.
 * Injected faults make chosen writes, syncs and renames fail, to show what survives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "mailfile/index_access.h"
#include "mailfile/index_format.h"
#include "support/index_files.h"
#include "support/program_fixture.h"

namespace tolvar {
namespace {

using testing::IndexLine;
using testing::IndexText;
using testing::ProgramFixture;
using testing::SpacedRecords;

// The index C:\MAIL\INBOX.T_X of a Mailfile of 1000 bytes; the current directory is C:\work.
class IndexFiles : public ::testing::Test {
 protected:
  IndexFiles() {
    f.tree.MakeDirectory("work");
    f.tree.WriteFile("MAIL/INBOX.TXT", std::string(1000, 'm'));
    s.SourceFile = "C:\\MAIL\\INBOX.TXT";
    s.IndexFile = "C:\\MAIL\\INBOX.T_X";
    s.SourceSize = 1000;
  }
  std::string Index() const { return f.tree.ReadFile("MAIL/INBOX.T_X"); }
  void WriteIndex(const std::string& text) const { f.tree.WriteFile("MAIL/INBOX.T_X", text); }
  // Gives a test what FlushMarks needs: an index on disk and the same one loaded. A failed
  // ASSERT_EQ leaves only this helper, not the test that called it.
  void LoadFrom(const std::string& text) {
    WriteIndex(text);
    LoadIndex(*f.program);
    ASSERT_EQ(s.IndexLoaded, 1);
  }
  // The code is three characters in the item's first line, after the eight-digit position and a
  // blank. Putting three for three keeps every later offset, so calls can be nested to build the
  // file a flush should leave.
  static std::string WithCode(std::string text, int item, const char* code) {
    return text.replace(static_cast<size_t>(MarkCodeOffset(item)), 3, code);
  }

  // Must stand before s: members are initialised in the order of their declaration, and s refers
  // into f's program.
  ProgramFixture f{25, "work"};
  State& s = f.program->state;
  const std::string header = NewsMailIndexHeader(1000, "C:\\MAIL\\INBOX.TXT");
};

TEST_F(IndexFiles, WriterMakesTheExactFile) {
  RememberedHeaders first;
  first.from = "From: Ann <ann@x.org>";
  first.to = "To: Bob <bob@y.org>";
  first.subject = "Subject: Lunch";
  first.date = "Date: Tue, 14 Mar 2023 10:22:01 +0100";
  RememberedHeaders second;
  second.from = "From: Carl";
  second.newsgroups = "Newsgroups: alt.test";
  second.subject = "Subject: Re: Lunch";
  second.date = "Date: none";

  IndexWriter writer;
  writer.Create(f.program->files, s.IndexFile);
  writer.Add(RecordLine1(1, ItemMark::None, first), RecordLine2(1, 12, first));
  // A count of 100000 does not fit five digits and comes out as 99999.
  writer.Add(RecordLine1(345, ItemMark::None, second), RecordLine2(2, 100000, second));
  ASSERT_TRUE(writer.Finish(NewsMailIndexHeader(400, "C:\\MAIL\\INBOX.TXT")));
  EXPECT_FALSE(writer.IsOpen());

  // Counted from 0, a first line has the position at 0, the code at 9, the date at 13, the sender
  // at 25 and the recipient at 53, the last two cut or padded to 27 characters. "Date: none" gives
  // eleven blanks. With no To, the newsgroups line takes its place behind "Newsgr.:", 28
  // characters in all, so its last t is lost.
  const std::string expected =
      "* 400 News/Mail in File C:\\MAIL\\INBOX.TXT" + std::string(39, ' ') + "\r\n" +
      "00000001 -.- 14 Mar 2023 Ann <ann@x.org>" + std::string(13, ' ') + "Bob <bob@y.org>" +
      std::string(12, ' ') + "\r\n" +  //
      "0001    12 Lunch" + std::string(64, ' ') + "\r\n" + "00000345 -.- " + std::string(11, ' ') +
      " Carl" + std::string(23, ' ') + " Newsgr.:Newsgroups: alt.tes\r\n" +  //
      "0002 99999 Re: Lunch" + std::string(60, ' ') + "\r\n";
  EXPECT_EQ(Index(), expected);
}

// The writer needs a work file name other than the rewrite's, or it would overwrite or remove what
// the rewrite left.
TEST_F(IndexFiles, AWriteLeavesARewritesWorkFileAlone) {
  f.tree.WriteFile("MAIL/Tol2indx.$$$", "left by a stopped rewrite");
  IndexWriter writer;
  writer.Create(f.program->files, s.IndexFile);
  writer.Add(RecordLine1(1, ItemMark::None, {}), RecordLine2(1, 3, {}));
  ASSERT_TRUE(writer.Finish(header));
  EXPECT_EQ(f.tree.ReadFile("MAIL/Tol2indx.$$$"), "left by a stopped rewrite");
}

TEST_F(IndexFiles, WriterFitsEveryLineToEightyCharacters) {
  IndexWriter writer;
  writer.Create(f.program->files, s.IndexFile);
  writer.Add("00000001 short", std::string(100, 'x'));
  ASSERT_TRUE(writer.Finish("* 1000 " + std::string(100, 'h')));
  // The header is cut to its first 7 characters and 73 of the 100 h's, the short line is padded
  // with blanks, and of the 100 x's 80 remain.
  EXPECT_EQ(Index(), IndexLine("* 1000 " + std::string(73, 'h')) + IndexLine("00000001 short") +
                         IndexLine(std::string(80, 'x')));
}

TEST_F(IndexFiles, ThreeHundredItemsRoundTrip) {
  // Positions and records beyond 32767, marks of items 200 and on in their own records.
  s.SourceSize = 400000;
  IndexWriter writer;
  writer.Create(f.program->files, s.IndexFile);
  RememberedHeaders h;
  for (int i = 1; i <= 300; ++i) {
    h.subject = "Subject: item " + std::to_string(i);
    writer.Add(RecordLine1(1 + 1000 * int64_t{i - 1}, ItemMark::None, h), RecordLine2(i, i, h));
  }
  ASSERT_TRUE(writer.Finish(NewsMailIndexHeader(400000, "C:\\MAIL\\INBOX.TXT")));
  const std::string written = Index();
  // 82 + 300 * 164 = 49282 bytes.
  ASSERT_EQ(static_cast<int64_t>(written.size()), IndexLength(300));
  // Item 250 begins at byte 82 + 249 * 164 = 40918 and its position is 1 + 249 * 1000 = 249001.
  // Its second line follows 82 bytes later.
  EXPECT_EQ(written.substr(static_cast<size_t>(RecordOffset(250)), 8), "00249001");
  EXPECT_EQ(written.substr(static_cast<size_t>(RecordOffset(250)) + 82, 20),
            "0250   250 item 250 ");

  OpenedFile source = f.files->OpenRead(s.SourceFile);
  // CheckIndex finds the index fit but only marks it ToLoad; the item tables are filled by
  // LoadIndex.
  CheckIndex(*f.program, source.file);
  EXPECT_EQ(s.IndexState, IndexState::ToLoad);
  LoadIndex(*f.program);
  ASSERT_EQ(s.IndexLoaded, 1);
  ASSERT_EQ(s.ItemCount, 300);
  EXPECT_EQ(s.ItemOffset[300], 299001);

  // Items 200 and 201 have their codes on either side of byte 32767: record 200 begins at 82 + 199
  // * 164 = 32718 and its code stands at 32727, that of 201 at 32891. Items 1 and 300 are the
  // first and the last record.
  s.ItemMark[1] = ItemMark::Delete;
  s.ItemMark[200] = ItemMark::Delete;
  s.ItemMark[201] = ItemMark::Keep;
  s.ItemMark[300] = ItemMark::Replied;
  ASSERT_EQ(FlushMarks(*f.program).marks, FlushOutcome::Written);
  std::string expected = WithCode(written, 1, "-d-");
  expected = WithCode(expected, 200, "-d-");
  expected = WithCode(expected, 201, "-*-");
  expected = WithCode(expected, 300, "-r-");
  EXPECT_EQ(Index(), expected);

  // The tables are emptied so that the marks checked below come from the file and not from what
  // was set above.
  s.ResetItemTables();
  s.IndexState = IndexState::None;
  LoadIndex(*f.program);
  EXPECT_EQ(s.ItemMark[1], ItemMark::Delete);
  EXPECT_EQ(s.ItemMark[199], ItemMark::None);
  EXPECT_EQ(s.ItemMark[200], ItemMark::Delete);
  EXPECT_EQ(s.ItemMark[201], ItemMark::Keep);
  EXPECT_EQ(s.ItemMark[300], ItemMark::Replied);
}

TEST_F(IndexFiles, FlushWritesEveryCodeAndTheMarkLists) {
  const std::string original = IndexText(header, SpacedRecords(5));
  LoadFrom(original);
  const std::vector<ItemMark> marks = {ItemMark::None, ItemMark::Delete, ItemMark::Keep,
                                       ItemMark::Replied, ItemMark::Delete};
  for (size_t i = 0; i < marks.size(); ++i) s.ItemMark[i + 1] = marks[i];
  s.WriteMarkLists = 1;
  f.tree.WriteFile("work/Gettit.tol", "1\r\n2\r\n3\r\n4\r\n5\r\n");  // an older, longer list

  // The deleted items 2 and 5 go into Flushit.tol and the unmarked item 1 into Gettit.tol; the
  // kept item 3 and the replied item 4 appear in neither.
  EXPECT_TRUE(FlushMarks(*f.program).Whole());
  EXPECT_EQ(f.tree.ReadFile("work/Flushit.tol"), "2\r\n5\r\n");
  // The old list had five lines. A write that did not cut the file would leave 2 to 5 standing
  // behind the 1.
  EXPECT_EQ(f.tree.ReadFile("work/Gettit.tol"), "1\r\n");
  // The request for lists holds for one flush.
  EXPECT_EQ(s.WriteMarkLists, 0);
  EXPECT_TRUE(f.console.Bells().empty());
  std::string expected = WithCode(original, 2, "-d-");
  expected = WithCode(WithCode(expected, 3, "-*-"), 4, "-r-");
  EXPECT_EQ(Index(), WithCode(expected, 5, "-d-"));
}

// Counted through the write seam: a flush writes the codes that changed, each once.
TEST_F(IndexFiles, FlushWritesOnlyTheCodesThatChanged) {
  using Call = WriteFaults::Call;
  const std::string original = IndexText(header, SpacedRecords(9));
  LoadFrom(original);
  auto faults = std::make_shared<WriteFaults>();
  f.files->InjectFaults(faults);
  // No mark differs from the loaded index, so the flush succeeds without a write or a sync.
  EXPECT_EQ(FlushMarks(*f.program).marks, FlushOutcome::Written);
  EXPECT_EQ(faults->Count(Call::Write), 0);
  EXPECT_EQ(faults->Count(Call::Sync), 0);

  s.ItemMark[2] = ItemMark::Delete;
  s.ItemMark[7] = ItemMark::Keep;
  s.ItemMark[9] = ItemMark::Replied;
  // Codes go out in item order: that of item 2 is the first write and reaches the file, that of
  // item 7 is the second and fails, and that of item 9 does not arrive either.
  faults->FailAt(Call::Write, 2);
  EXPECT_EQ(FlushMarks(*f.program).marks,
            FlushOutcome::NotWritten);  // the second code could not be written
  EXPECT_EQ(Index(), WithCode(original, 2, "-d-"));
  EXPECT_EQ(s.ItemMark[7], ItemMark::Keep);  // kept for the next flush

  faults->Heal();
  // Two writes, for items 7 and 9, are expected from here. The failed flush must therefore have
  // noted that the code of item 2 is already on disk.
  const int before = faults->Count(Call::Write);
  EXPECT_EQ(FlushMarks(*f.program).marks, FlushOutcome::Written);
  EXPECT_EQ(faults->Count(Call::Write) - before, 2);
  EXPECT_EQ(Index(), WithCode(WithCode(WithCode(original, 2, "-d-"), 7, "-*-"), 9, "-r-"));
  EXPECT_EQ(FlushMarks(*f.program).marks, FlushOutcome::Written);
  EXPECT_EQ(faults->Count(Call::Write) - before, 2);

  for (int item : {3, 4, 5})
    s.ItemMark[static_cast<size_t>(item)] = ItemMark::Delete;  // one run, one write
  EXPECT_EQ(FlushMarks(*f.program).marks, FlushOutcome::Written);
  EXPECT_EQ(faults->Count(Call::Write) - before, 3);
  std::string expected = WithCode(WithCode(WithCode(original, 2, "-d-"), 7, "-*-"), 9, "-r-");
  for (int item : {3, 4, 5}) expected = WithCode(expected, item, "-d-");
  EXPECT_EQ(Index(), expected);
}

TEST_F(IndexFiles, FlushWithoutListsLeavesThemUnwritten) {
  LoadFrom(IndexText(header, SpacedRecords(2)));
  s.ItemMark[2] = ItemMark::Delete;
  EXPECT_EQ(FlushMarks(*f.program).marks, FlushOutcome::Written);
  EXPECT_EQ(Index(), WithCode(IndexText(header, SpacedRecords(2)), 2, "-d-"));
  EXPECT_FALSE(f.tree.Exists("work/Flushit.tol"));
  EXPECT_FALSE(f.tree.Exists("work/Gettit.tol"));
}

TEST_F(IndexFiles, FlushWithoutALoadedIndexBeepsAndWritesNothing) {
  const std::string original = IndexText(header, SpacedRecords(3));
  WriteIndex(original);
  // The count and the mark are set by hand, without LoadIndex. The file on disk would fit them,
  // but as it was not loaded the flush must refuse it, and the lists with it.
  s.ItemCount = 3;
  s.ItemMark[1] = ItemMark::Delete;
  s.WriteMarkLists = 1;
  EXPECT_EQ(FlushMarks(*f.program).marks, FlushOutcome::NotWritten);
  EXPECT_EQ(f.console.Bells(), (std::vector<Bell>{{800, 2}}));
  EXPECT_EQ(Index(), original);
  EXPECT_FALSE(f.tree.Exists("work/Flushit.tol"));
  EXPECT_FALSE(f.tree.Exists("work/Gettit.tol"));
}

// It is no longer the index loaded: the caller reads it anew, and tells the user why.
TEST_F(IndexFiles, FlushLeavesAnIndexThatNoLongerFitsAlone) {
  LoadFrom(IndexText(header, SpacedRecords(5)));
  s.ItemMark[1] = ItemMark::Delete;
  // Two ways not to fit: too few records for the five items, and the right length with a wrong
  // line end. That line end is at 82 + 164 + 80 = 326, behind the header, item 1 and the first
  // line of item 2. The changed mark is item 1's, so a flush that looked only at the record it
  // writes would miss the damage.
  for (const std::string& changed :
       {IndexText(header, SpacedRecords(2)),
        IndexText(header, SpacedRecords(5)).replace(82 + 164 + 80, 2, "\n\n")}) {
    WriteIndex(changed);
    EXPECT_EQ(FlushMarks(*f.program).marks, FlushOutcome::IndexChanged);
    EXPECT_EQ(Index(), changed);
  }
  // A missing file counts as changed too, and the flush must not create one.
  s.IndexFile = "C:\\MAIL\\GONE.T_X";
  EXPECT_EQ(FlushMarks(*f.program).marks, FlushOutcome::IndexChanged);
  EXPECT_FALSE(f.tree.Exists("MAIL/GONE.T_X"));
  EXPECT_TRUE(f.console.Bells().empty());
}

TEST_F(IndexFiles, MarkListsAreNeverWrittenThroughALink) {
  LoadFrom(IndexText(header, SpacedRecords(2)));
  s.ItemMark[1] = ItemMark::Delete;
  f.tree.WriteFile("victim", "keep me");
  f.tree.MakeSymlink("work/Flushit.tol", f.tree.Path("victim"));
  s.WriteMarkLists = 1;
  // A list that cannot be written is reported by its name and error. It neither turns the result
  // for the marks into a failure nor keeps the other list from being written, and the request is
  // cleared all the same.
  const FlushedMarks flushed = FlushMarks(*f.program);
  EXPECT_EQ(flushed.marks, FlushOutcome::Written);
  EXPECT_EQ(flushed.unwrittenLists,
            (std::vector<UnwrittenList>{{kDeletedListName, dos_error::kPathFileAccess}}));
  EXPECT_EQ(f.tree.ReadFile("victim"), "keep me");
  EXPECT_TRUE(std::filesystem::is_symlink(f.tree.Path("work/Flushit.tol")));
  EXPECT_EQ(f.tree.ReadFile("work/Gettit.tol"), "2\r\n");
  EXPECT_EQ(s.WriteMarkLists, 0);
  EXPECT_EQ(Index(), WithCode(IndexText(header, SpacedRecords(2)), 1, "-d-"));
}

TEST_F(IndexFiles, ExtendingKeepsTheOldRecords) {
  const std::string old = WithCode(IndexText(header, SpacedRecords(2)), 2, "-*-");
  WriteIndex(old);
  IndexWriter writer;
  // The 2 is the number of records to keep, so the first record added becomes item 3.
  ASSERT_TRUE(writer.Append(f.program->files, s.IndexFile, 2));
  RememberedHeaders h;
  writer.Add(RecordLine1(900, ItemMark::None, h), RecordLine2(3, 4, h));
  ASSERT_TRUE(writer.Finish(NewsMailIndexHeader(1000, "C:\\MAIL\\INBOX.TXT")));
  const std::string now = Index();
  // The header's 82 bytes are left out, since Finish writes them anew. The records must be carried
  // over unchanged, or the mark of item 2 would be lost.
  EXPECT_EQ(now.substr(82, old.size() - 82), old.substr(82));
  EXPECT_EQ(now.size(), static_cast<size_t>(IndexLength(3)));
  LoadIndex(*f.program);
  ASSERT_EQ(s.ItemCount, 3);
  EXPECT_EQ(s.ItemMark[2], ItemMark::Keep);
  EXPECT_EQ(s.ItemOffset[3], 900);
}

TEST_F(IndexFiles, AnExtensionReplacesWhatAnUnfinishedOneLeft) {
  const std::string old = IndexText(header, SpacedRecords(2));
  const std::string remains = IndexText(header, {{500}, {600}}).substr(82);
  // The file now holds 410 bytes of good index, two more whole records of 328 bytes and 100 bytes
  // of a broken one, 838 in all.
  WriteIndex(old + remains + remains.substr(0, 100));
  IndexWriter writer;
  ASSERT_TRUE(writer.Append(f.program->files, s.IndexFile, 2));
  RememberedHeaders h;
  writer.Add(RecordLine1(500, ItemMark::None, h), RecordLine2(3, 4, h));
  ASSERT_TRUE(writer.Finish(header));
  // 410 bytes kept and 164 added make 574, fewer than before: the remains have to be cut off, not
  // just written over.
  EXPECT_EQ(Index(),
            old + IndexLine(RecordLine1(500, ItemMark::None, h)) + IndexLine(RecordLine2(3, 4, h)));
}

TEST_F(IndexFiles, NothingIsWrittenBeforeTheEnd) {
  const std::string old = IndexText(header, SpacedRecords(2));
  WriteIndex(old);
  for (bool extending : {false, true}) {
    IndexWriter writer;
    if (extending)
      ASSERT_TRUE(writer.Append(f.program->files, s.IndexFile, 2));
    else
      writer.Create(f.program->files, s.IndexFile);
    // 598 records of 164 bytes are 98072 bytes, so a writer that sent out its records as they came
    // would show here.
    for (int i = 3; i <= 600; ++i)
      writer.Add(RecordLine1(i, ItemMark::None, {}), RecordLine2(i, 1, {}));
    EXPECT_EQ(Index(), old) << extending;
  }
  // The last writer has been destroyed without Finish, and that must not write anything either.
  EXPECT_EQ(Index(), old);
}

// Every write, sync and rename of writing an index failed in turn, for a new index and for
// an extension: the file under the name stays as it was, no work file is left, and the
// index can still be written afterwards.
TEST_F(IndexFiles, AFailingDiskNeverLeavesAHalfWrittenIndex) {
  const std::string old = IndexText(header, SpacedRecords(2));
  const std::string grown = NewsMailIndexHeader(2000, "C:\\MAIL\\INBOX.TXT");
  const std::string record =
      IndexLine(RecordLine1(1500, ItemMark::None, {})) + IndexLine(RecordLine2(3, 1, {}));
  auto faults = std::make_shared<WriteFaults>();
  f.files->InjectFaults(faults);
  for (WriteFaults::Call call :
       {WriteFaults::Call::Write, WriteFaults::Call::Sync, WriteFaults::Call::Rename}) {
    for (bool extending : {false, true}) {
      // The nth call of the kind fails. n rises until Finish succeeds, which means that it made
      // fewer than n such calls and each of them has had its turn. The writer can thus change how
      // many calls it makes without a change here.
      for (int n = 1;; ++n) {
        WriteIndex(old);
        IndexWriter writer;
        if (extending)
          ASSERT_TRUE(writer.Append(f.program->files, s.IndexFile, 2));
        else
          writer.Create(f.program->files, s.IndexFile);
        writer.Add(RecordLine1(1500, ItemMark::None, {}), RecordLine2(3, 1, {}));
        // Armed after the records are added, so that the failure falls within Finish.
        faults->FailAt(call, n);
        const bool written = writer.Finish(grown);
        // Healed before the checks, because the second attempt below writes through the same
        // files.
        faults->Heal();
        if (written) {
          EXPECT_GT(n, 1) << "no call of this kind was made";
          break;
        }
        // A failed Finish must leave the old bytes, so none of the calls tried here may fail it
        // once the rename has put the new index in place.
        EXPECT_EQ(Index(), old) << static_cast<int>(call) << " " << extending << " " << n;
        EXPECT_FALSE(f.tree.Exists(std::string("MAIL/") + kIndexWorkName));
        // The second attempt works from what Unwritten returns. For an extension the result must
        // hold the kept records as well as the new one.
        ASSERT_TRUE(WriteIndexFile(f.program->files, writer.Unwritten()));
        EXPECT_EQ(Index(), IndexLine(grown) + (extending ? old.substr(82) : "") + record);
      }
    }
  }
}

TEST_F(IndexFiles, DiscardDeletesAStaleIndex) {
  WriteIndex(IndexText(header, SpacedRecords(2)));
  IndexWriter writer;
  writer.Create(f.program->files, s.IndexFile);
  writer.Add(RecordLine1(1, ItemMark::None, {}), RecordLine2(1, 1, {}));
  // Drops the records gathered and also deletes the index already under the name, although this
  // writer did not write it. A later Finish fails.
  writer.Discard();
  EXPECT_FALSE(writer.IsOpen());
  EXPECT_FALSE(f.tree.Exists("MAIL/INBOX.T_X"));
  EXPECT_FALSE(writer.Finish(header));
}

TEST_F(IndexFiles, WhatCannotBeWrittenIsKept) {
  IndexWriter writer;
  writer.Create(f.program->files, "C:\\NODIR\\X.T_X");
  writer.Add("a", "b");
  // The missing directory shows here, as a false result.
  EXPECT_FALSE(writer.Finish(header));
  // Holds enough to write the index later: the name, the record lines already fitted to 80
  // characters with their line ends, and the header as Finish was given it.
  const IndexToWrite unwritten = writer.Unwritten();
  EXPECT_FALSE(writer.IsOpen());
  EXPECT_EQ(unwritten.name, "C:\\NODIR\\X.T_X");
  EXPECT_EQ(unwritten.records, IndexLine("a") + IndexLine("b"));
  EXPECT_EQ(unwritten.header, header);

  EXPECT_FALSE(writer.Append(f.program->files, "C:\\MAIL\\NONE.T_X", 1));
  EXPECT_FALSE(writer.IsOpen());
  WriteIndex(IndexText(header, SpacedRecords(2)));
  // Three records cannot be kept from an index of two. Append refuses, as it does for a missing
  // file, and the writer stays closed.
  EXPECT_FALSE(writer.Append(f.program->files, s.IndexFile, 3));
  EXPECT_FALSE(writer.IsOpen());
}

}  // namespace
}  // namespace tolvar
