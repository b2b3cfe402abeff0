/*
 * Exercises the naming, checking, ownership and loading of indexes against small Mailfiles on a
 * scratch drive C:. Most tests write an index, preset fields of the shared program state, call
 * DeriveIndexName, CheckIndex or LoadIndex, and read the outcome from that same state;
 * OwnerOfIndex instead takes file names and returns its verdict. State carries over between the
 * rows of a loop, so a row has to preset whatever it expects to see changed. The byte arithmetic
 * rests on one layout: a header line of 82 bytes including CR LF, then 164 bytes for each record
 * of two lines.
 */
#include "mailfile/index_access.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mailfile/index_format.h"
#include "support/index_files.h"
#include "support/program_fixture.h"

namespace tolvar {
namespace {

using testing::IndexText;
using testing::ProgramFixture;
using testing::SpacedRecords;
using testing::TestRecord;

// The Mailfile C:\MAIL\INBOX.TXT is 1000 bytes; its index is C:\MAIL\INBOX.T_X.
constexpr int64_t kMailSize = 1000;
const std::string kHeader = NewsMailIndexHeader(kMailSize, "C:\\MAIL\\INBOX.TXT");

// Gives each test a Mailfile of 1000 bytes and a state that already names it, its index and both
// sizes, so CheckIndex and LoadIndex can run without DeriveIndexName before them. No index exists
// until a test writes one.
class IndexAccess : public ::testing::Test {
 protected:
  IndexAccess() {
    f.tree.WriteFile("MAIL/INBOX.TXT", std::string(kMailSize, 'm'));
    s.IndexFile = "C:\\MAIL\\INBOX.T_X";
    s.SourceFile = "C:\\MAIL\\INBOX.TXT";
    s.SourceSize = kMailSize;
    s.IndexedSize = kMailSize;
  }
  void WriteIndex(const std::string& text) { f.tree.WriteFile("MAIL/INBOX.T_X", text); }
  // Holds the Mailfile open in `source` until CheckIndex returns. The size that counts is
  // s.SourceSize, not the length of the open file, which lets a test pretend that the Mailfile
  // grew or shrank.
  void Check() {
    OpenedFile source = f.files->OpenRead(s.SourceFile);
    CheckIndex(*f.program, source.file);
  }

  // Has to stay declared before s: members are initialised in declaration order, and s binds to
  // the state that f provides.
  ProgramFixture f;
  State& s = f.program->state;
};

TEST_F(IndexAccess, DerivesTheIndexNameFromTheExtension) {
  struct Case {
    std::string given, fileSpec, indexFile;
  };
  for (const Case& c : std::vector<Case>{
           {"C:\\MAIL\\INBOX.TXT", "C:\\MAIL\\INBOX.TXT", "C:\\MAIL\\INBOX.T_X"},
           {"C:\\MAIL\\NEWS", "C:\\MAIL\\NEWS", "C:\\MAIL\\NEWS.IDX"},
           {"C:\\MAIL\\NEWS.DLU", "C:\\MAIL\\NEWS.DLU", "C:\\MAIL\\NEWS.IDX"},
           {"C:\\MAIL\\news.dlu", "C:\\MAIL\\NEWS.DLU", "C:\\MAIL\\NEWS.D_X"},
           {"C:\\MAIL\\News.Dlu", "C:\\MAIL\\NEWS.DLU", "C:\\MAIL\\NEWS.D_X"},
           {"c:\\mail\\inbox.txt", "C:\\MAIL\\INBOX.TXT", "C:\\MAIL\\INBOX.T_X"},
           {"C:\\MAIL\\A.B.C", "C:\\MAIL\\A.B.C", "C:\\MAIL\\A.B_X"},
           {"MAIL\\INBOX.TXT", "C:\\MAIL\\INBOX.TXT", "C:\\MAIL\\INBOX.T_X"},
           {"C:\\MAIL\\my mail.txt", "C:\\MAIL\\MY MAIL.TXT", "C:\\MAIL\\MY MAIL.T_X"},
           {"C:\\MAIL\\OLD.T_X", "", ""},
           {"c:\\mail\\old.t_x", "", ""},
           {"C:\\MAIL\\BOX.*", "", ""},  // a series named by a pattern
           {"C:\\MAIL\\*.*", "", ""},
           {"C:\\MAIL\\OLD.IDX", "C:\\MAIL\\OLD.IDX", "C:\\MAIL\\OLD.I_X"},
       }) {
    s.FileSpec = c.given;
    s.IndexState = IndexState::Stale;  // left from another source
    DeriveIndexName(*f.program);
    EXPECT_EQ(s.FileSpec, c.fileSpec) << c.given;
    EXPECT_EQ(s.IndexFile, c.indexFile) << c.given;
    EXPECT_EQ(s.IndexState, IndexState::None) << c.given;
  }
}

// FileSpec is raised to capitals by the call, but the parts split from it stay as typed, and
// CurrentDir keeps its closing backslash.
TEST_F(IndexAccess, DerivingLeavesThePathSplitterResults) {
  s.FileSpec = "C:\\MAIL\\inbox.txt";
  DeriveIndexName(*f.program);
  EXPECT_EQ(s.CurrentDir, "C:\\MAIL\\");
  EXPECT_EQ(s.SpecRoot, "inbox");
  EXPECT_EQ(s.SpecExt, "txt");
  EXPECT_EQ(s.SpecName, "inbox.txt");
}

TEST_F(IndexAccess, IndexStateTellsWhetherTheIndexHasAFirstLine) {
  struct Case {
    const char* content;  // nullptr: no index file
    IndexState state;
  };
  // A lone CR LF counts as a first line, though an empty one, whereas Ctrl+Z as the first byte
  // ends the text before any line begins. Whether the line is a proper header is not judged at
  // this stage.
  for (const Case& c : std::vector<Case>{{nullptr, IndexState::None},
                                         {"", IndexState::None},
                                         {"\x1a* 1 x\r\n", IndexState::None},
                                         {"\r\n", IndexState::ToLoad},
                                         {"* 1000 News/Mail in File X\r\n", IndexState::ToLoad}}) {
    // A drive for each row, so that an index written for one row is not found by the next.
    ProgramFixture g;
    g.tree.WriteFile("MAIL/INBOX.TXT", "x");
    if (c.content) g.tree.WriteFile("MAIL/inbox.t_x", c.content);  // found in any letter case
    g.program->state.FileSpec = "C:\\MAIL\\INBOX.TXT";
    DeriveIndexName(*g.program);
    EXPECT_EQ(g.program->state.IndexState, c.state) << (c.content ? c.content : "(none)");
  }
}

TEST_F(IndexAccess, AMailfileNamedLikeAnIndexHasNoneEvenWhenItExists) {
  // The content is a well-formed index with two records, so the empty result comes from the name
  // alone.
  f.tree.WriteFile("MAIL/OLD.T_X", IndexText(kHeader, SpacedRecords(2)));
  s.FileSpec = "C:\\MAIL\\OLD.T_X";
  DeriveIndexName(*f.program);
  EXPECT_EQ(s.IndexState, IndexState::None);
  EXPECT_EQ(s.IndexFile, "");
}

// The header records 1000. Sizes 999 to 1001 pass as the same Mailfile; 998 and 1002 are two bytes
// off and make the index Stale.
TEST_F(IndexAccess, CheckAcceptsARecordedSizeOneByteAway) {
  WriteIndex(IndexText(kHeader, SpacedRecords(3)));
  struct Case {
    int64_t sourceSize;
    IndexState state;
  };
  for (const Case& c : std::vector<Case>{{kMailSize - 2, IndexState::Stale},
                                         {kMailSize - 1, IndexState::ToLoad},
                                         {kMailSize, IndexState::ToLoad},
                                         {kMailSize + 1, IndexState::ToLoad},
                                         {kMailSize + 2, IndexState::Stale}}) {
    s.SourceSize = c.sourceSize;
    Check();
    EXPECT_EQ(s.IndexState, c.state) << c.sourceSize;
    // The recorded size must not be replaced by the Mailfile's current one, even when the two
    // differ.
    EXPECT_EQ(s.IndexedSize, kMailSize) << c.sourceSize;
  }
}

// Tells two refusals apart: a header that yields no size makes the index Foreign, while a readable
// header over a length other than 82 + 164 * n makes it Stale. The good file has 82 + 3 * 164 =
// 574 bytes, so 573, 575 and 656 are all Stale.
TEST_F(IndexAccess, CheckRefusesDamagedIndexes) {
  const std::string good = IndexText(kHeader, SpacedRecords(3));
  struct Case {
    const char* what;
    std::string content;
    IndexState state;
  };
  // good.substr(82) drops the real header line, leaving intact records behind the replacement, so
  // the header is the only thing wrong in those rows. A header alone is a valid length with no
  // records and passes here, though LoadIndex refuses it.
  for (const Case& c : std::vector<Case>{
           {"a byte too many", good + "x", IndexState::Stale},
           {"a stray line", good + testing::IndexLine("x"), IndexState::Stale},
           {"cut short", good.substr(0, good.size() - 1), IndexState::Stale},
           {"header only", testing::IndexLine(kHeader), IndexState::ToLoad},
           {"no star", testing::IndexLine("1000 News/Mail") + good.substr(82), IndexState::Foreign},
           {"blank placeholder", testing::IndexLine("") + good.substr(82), IndexState::Foreign},
           {"a size up to the line end",
            testing::IndexLine("*" + std::string(79, '1')) + good.substr(82), IndexState::Foreign},
           {"a size that is no number", testing::IndexLine("* 1k x") + good.substr(82),
            IndexState::Foreign},
           {"a series header",
            testing::IndexLine(SeriesIndexHeader("C:\\MAIL\\", "*.*")) + good.substr(82),
            IndexState::Foreign},
           {"empty", "", IndexState::Foreign},
       }) {
    WriteIndex(c.content);
    // Reset so that the verdict of the row before cannot pass for this one's.
    s.IndexState = IndexState::None;
    Check();
    EXPECT_EQ(s.IndexState, c.state) << c.what;
  }
  s.IndexFile = "C:\\MAIL\\NONE.T_X";
  Check();
  EXPECT_EQ(s.IndexState, IndexState::Foreign) << "missing";
}

// Gives a failed comparison a readable word to print. The last return is reached only by a value
// outside the listed enumerators.
std::string_view OwnerName(IndexOwner owner) {
  switch (owner) {
    case IndexOwner::Nothing:
      return "Nothing";
    case IndexOwner::NoIndex:
      return "NoIndex";
    case IndexOwner::Unnamed:
      return "Unnamed";
    case IndexOwner::ThisMailfile:
      return "ThisMailfile";
    case IndexOwner::ThisMailfileInOtherLetters:
      return "ThisMailfileInOtherLetters";
    case IndexOwner::OtherMailfile:
      return "OtherMailfile";
    case IndexOwner::NoMailfile:
      return "NoMailfile";
    case IndexOwner::Undecided:
      return "Undecided";
  }
  return "?";
}

// Two Mailfiles whose names differ only in letter case share an index name; the header's
// name, read beside the Mailfile opened, tells whose index it is.
TEST_F(IndexAccess, TheHeaderNamesItsMailfile) {
  // The lengths place the cut. "* 1234 News/Mail in File " takes 25 of the 80 columns and leaves
  // 55 for the name: 53 up to the last backslash, then "IN", enough to tell INBOX from inbox. With
  // 1234567 only 52 are left, which end before that backslash, so nothing of the last component
  // remains.
  const std::string longDir = "MAIL\\" + std::string(44, 'd');
  // INBOX and inbox must be two files, so the host's file system has to distinguish letter case.
  for (const char* name : {"MAIL/INBOX", "MAIL/inbox", "MAIL/Only", "MAIL/NEWS", "MAIL/NEWS.DLU"})
    f.tree.WriteFile(name, "x");
  f.tree.MakeDirectory("MAIL/" + std::string(44, 'd'));
  f.tree.WriteFile("MAIL/" + std::string(44, 'd') + "/INBOX", "x");
  f.tree.WriteFile("MAIL/" + std::string(44, 'd') + "/inbox", "x");
  struct Case {
    std::string header, source;
    IndexOwner owner;
  };
  // A name spelled exactly like another existing Mailfile belongs to that one, so INBOX is not
  // inbox's. ONLY has no file of that exact spelling and is found as Only, hence the separate
  // verdict for other letters. D:\OLD\Only still matches because just the last component is looked
  // up beside the source.
  for (const Case& c : std::vector<Case>{
           {NewsMailIndexHeader(1, "C:\\MAIL\\INBOX"), "C:\\MAIL\\INBOX", IndexOwner::ThisMailfile},
           {NewsMailIndexHeader(1, "C:\\MAIL\\INBOX"), "C:\\MAIL\\inbox",
            IndexOwner::OtherMailfile},
           {FuzzyIndexHeader(1, "C:\\MAIL\\inbox"), "C:\\MAIL\\INBOX", IndexOwner::OtherMailfile},
           {NewsMailIndexHeader(1, "C:\\MAIL\\NEWS.DLU"), "C:\\MAIL\\NEWS",
            IndexOwner::OtherMailfile},
           {NewsMailIndexHeader(1, "C:\\MAIL\\GONE"), "C:\\MAIL\\Only", IndexOwner::NoMailfile},
           // The same host file under another name: typed in other letters, relative, moved.
           {NewsMailIndexHeader(1, "c:\\mail\\ONLY"), "C:\\MAIL\\Only",
            IndexOwner::ThisMailfileInOtherLetters},
           {NewsMailIndexHeader(1, "only"), "C:\\MAIL\\Only",
            IndexOwner::ThisMailfileInOtherLetters},
           {NewsMailIndexHeader(1, "D:\\OLD\\Only"), "C:\\MAIL\\Only", IndexOwner::ThisMailfile},
           {"* 1 made elsewhere", "C:\\MAIL\\inbox", IndexOwner::Unnamed},
           {"1 News/Mail in File C:\\MAIL\\inbox", "C:\\MAIL\\inbox", IndexOwner::NoIndex},
           // Cut at the line's end: in the last component what is left counts; before it,
           // nothing is known, and the records (none here) cannot tell INBOX from inbox.
           {NewsMailIndexHeader(1234, "C:\\" + longDir + "\\INBOX"), "C:\\" + longDir + "\\inbox",
            IndexOwner::OtherMailfile},
           {NewsMailIndexHeader(1234, "C:\\" + longDir + "\\INBOX"), "C:\\" + longDir + "\\INBOX",
            IndexOwner::ThisMailfile},
           {NewsMailIndexHeader(1234567, "C:\\" + longDir + "\\INBOX"),
            "C:\\" + longDir + "\\inbox", IndexOwner::Undecided},
           {NewsMailIndexHeader(1234567, "C:\\" + longDir + "\\GONE"), "C:\\" + longDir + "\\GONE",
            IndexOwner::NoMailfile},
       }) {
    f.tree.WriteFile("MAIL/HEADER.IDX", testing::IndexLine(c.header));
    EXPECT_EQ(OwnerName(OwnerOfIndex(f.program->files, "C:\\MAIL\\HEADER.IDX", c.source)),
              OwnerName(c.owner))
        << c.header << " / " << c.source;
  }
  EXPECT_EQ(OwnerOfIndex(f.program->files, "C:\\MAIL\\NONE.IDX", "C:\\MAIL\\INBOX"),
            IndexOwner::Nothing);
}

// Covers a plain load from ToLoad: the state returns to None, IndexLoaded becomes 1, and leftovers
// such as the separator flag of item 2 are gone.
TEST_F(IndexAccess, LoadReadsPositionsAndMarks) {
  WriteIndex(IndexText(kHeader, {{1, "-d-"}, {240, "-*-"}, {999, "-r-"}}));
  s.ItemCutAtSeparator[2] = 1;
  s.IndexState = IndexState::ToLoad;
  LoadIndex(*f.program);
  EXPECT_EQ(s.IndexState, IndexState::None);
  EXPECT_EQ(s.IndexLoaded, 1);
  EXPECT_EQ(s.ItemCount, 3);
  EXPECT_EQ(s.ItemOffset[1], 1);
  EXPECT_EQ(s.ItemOffset[2], 240);
  EXPECT_EQ(s.ItemOffset[3], 999);
  // The entry after the last item stays 0. Items count from 1, so kMaxItems + 2 entries leave a
  // slot below the first and one above the last.
  EXPECT_EQ(s.ItemOffset[4], 0);
  EXPECT_EQ(s.ItemMark[1], ItemMark::Delete);
  EXPECT_EQ(s.ItemMark[2], ItemMark::Keep);
  EXPECT_EQ(s.ItemMark[3], ItemMark::Replied);
  EXPECT_EQ(s.ItemCutAtSeparator[2], 0);
  EXPECT_EQ(s.ItemOffset.size(), static_cast<size_t>(kMaxItems) + 2);
}

TEST_F(IndexAccess, AnUnknownCodeKeepsTheMarkOfFreshTables) {
  // Codes are matched letter for letter: -D- is as unknown as -x-, and neither makes the load
  // fail.
  WriteIndex(IndexText(kHeader, {{1, "-x-"}, {2, "-D-"}, {3, "-d-"}}));
  s.ItemMark[1] = ItemMark::Keep;  // cleared by the load, which makes its tables afresh
  LoadIndex(*f.program);
  ASSERT_EQ(s.IndexLoaded, 1);
  EXPECT_EQ(s.ItemMark[1], ItemMark::None);
  EXPECT_EQ(s.ItemMark[2], ItemMark::None);
  EXPECT_EQ(s.ItemMark[3], ItemMark::Delete);
}

// Unlike a plain load, an extension writes into the existing tables. Items 1 to 3 take the
// positions from the index, while item 5 lies beyond its records and keeps 555 and its mark.
TEST_F(IndexAccess, ExtendingKeepsTheTablesAndOverwritesTheLoadedItems) {
  WriteIndex(IndexText(kHeader, {{1, "-.-"}, {50, "-x-"}, {90, "-*-"}}));
  s.ItemOffset[2] = 7;
  s.ItemMark[2] = ItemMark::Replied;
  s.ItemMark[3] = ItemMark::Delete;
  s.ItemOffset[5] = 555;
  s.ItemMark[5] = ItemMark::Keep;
  s.IndexState = IndexState::Extending;
  LoadIndex(*f.program);
  ASSERT_EQ(s.IndexLoaded, 1);
  EXPECT_EQ(s.ItemCount, 3);
  EXPECT_EQ(s.ItemOffset[2], 50);
  EXPECT_EQ(s.ItemMark[2], ItemMark::Replied);  // an unknown code keeps what was there
  EXPECT_EQ(s.ItemMark[3], ItemMark::Keep);
  EXPECT_EQ(s.ItemOffset[5], 555);
  EXPECT_EQ(s.ItemMark[5], ItemMark::Keep);
}

// One stray line makes 574 + 82 = 656 bytes, which is three and a half records. The refusal must
// also wipe the earlier load: item 1's position falls from 77 to 0 and IndexLoaded from 1 to 0,
// with the tables at full size.
TEST_F(IndexAccess, LoadOfThreeItemsAndAStrayLineFails) {
  const std::string three = IndexText(kHeader, SpacedRecords(3));
  ASSERT_EQ(three.size(), 82u + 164u * 3u);
  WriteIndex(three + testing::IndexLine("stray"));
  s.ItemOffset[1] = 77;
  s.IndexLoaded = 1;
  LoadIndex(*f.program);
  EXPECT_EQ(s.IndexState, IndexState::Foreign);
  EXPECT_EQ(s.IndexLoaded, 0);
  EXPECT_EQ(s.ItemOffset[1], 0);
  EXPECT_EQ(s.ItemOffset.size(), static_cast<size_t>(kMaxItems) + 2);
}

TEST_F(IndexAccess, AHostileIndexIsRefused) {
  const std::string good = IndexText(kHeader, SpacedRecords(3));
  std::string badLineEnd = good;
  // Offset 82 + 80 is the CR after the 80 columns of the first record line; the file length stays
  // valid, so only the line end can give it away.
  badLineEnd[82 + 80] = 'x';  // the end of record 1's first line
  // Equal positions are allowed, as the full table test shows, so this index is refused for its
  // count alone.
  std::vector<TestRecord> tooMany(kMaxItems + 1, TestRecord{1});
  struct Case {
    const char* what;
    std::string content;
  };
  // Record 2 starts at 82 + 164, so the replacements hit its first digit, its fourth digit and a
  // column behind the position. Each replaces one byte by one, keeping the length valid.
  for (const Case& c : std::vector<Case>{
           {"a position beyond the Mailfile", IndexText(kHeader, {{1}, {kMailSize + 1}})},
           {"a position far beyond the Mailfile", IndexText(kHeader, {{1}, {99999999}})},
           {"position 0", IndexText(kHeader, {{0}, {5}})},
           {"positions going back", IndexText(kHeader, {{1}, {500}, {400}})},
           {"a position that is not digits",
            IndexText(kHeader, {{1}, {2}}).replace(82 + 164 + 3, 1, "x")},
           {"a blank in the position", IndexText(kHeader, {{1}, {2}}).replace(82 + 164, 1, " ")},
           {"more records than the tables hold", IndexText(kHeader, tooMany)},
           {"cut in a record", good.substr(0, good.size() - 100)},
           {"a line end that is not CR LF", badLineEnd},
           {"a Ctrl+Z in a record",
            IndexText(kHeader, {{1}, {2}}).replace(82 + 164 + 40, 1, "\x1a")},
           {"empty", ""},
           {"header only", testing::IndexLine(kHeader)},
           {"no star", testing::IndexLine("1000 x") + good.substr(82)},
           {"a blank header", testing::IndexLine("") + good.substr(82)},
       }) {
    WriteIndex(c.content);
    s.ItemCount = 5;
    // Must be gone afterwards: outside an extension, even a refused load leaves fresh tables.
    s.ItemMark[1] = ItemMark::Replied;
    s.IndexState = IndexState::ToLoad;
    LoadIndex(*f.program);
    EXPECT_EQ(s.IndexState, IndexState::Foreign) << c.what;
    EXPECT_EQ(s.IndexLoaded, 0) << c.what;
    EXPECT_EQ(s.ItemMark[1], ItemMark::None) << c.what;
  }
  s.IndexFile = "C:\\MAIL\\NONE.T_X";
  LoadIndex(*f.program);
  EXPECT_EQ(s.IndexState, IndexState::Foreign) << "missing";
}

// Record 1 is valid and the fault shows only at record 3, yet item 1 keeps 11. The whole index
// therefore has to be accepted before anything is written to the tables.
TEST_F(IndexAccess, AFailedExtensionLeavesTheTablesAlone) {
  WriteIndex(IndexText(kHeader, {{1}, {500}, {400}}));
  s.ItemCount = 4;
  s.ItemOffset[1] = 11;
  s.ItemMark[1] = ItemMark::Keep;
  s.IndexState = IndexState::Extending;
  LoadIndex(*f.program);
  EXPECT_EQ(s.IndexState, IndexState::Foreign);
  EXPECT_EQ(s.ItemCount, 4);
  EXPECT_EQ(s.ItemOffset[1], 11);
  EXPECT_EQ(s.ItemMark[1], ItemMark::Keep);
}

// A killed extension leaves the old header (its size: the Mailfile before it grew) and some
// of the new records, the last maybe cut short; an extension takes only the records that
// header accounts for.
TEST_F(IndexAccess, AnUnfinishedExtensionIsCutOff) {
  // The old part is exactly 1000 bytes and ends with a line end, so the new text starts at 1001.
  // Records at 1001 and 1300 lie inside the grown Mailfile of 1900 bytes; only the header's 1000
  // shows that they are not accounted for.
  f.tree.WriteFile("MAIL/INBOX.TXT",
                   std::string(kMailSize - 2, 'm') + "\r\n" + std::string(900, 'n'));
  const std::string remains = IndexText(kHeader, {{kMailSize + 1}, {kMailSize + 300}});
  const std::string left = IndexText(kHeader, {{1, "-d-"}, {500, "-*-"}}) + remains.substr(82);
  // The second form loses 100 bytes of its fourth record. Its length fits no whole number of
  // records, which a plain load refuses, but the cut lies in the part that is dropped anyway.
  for (const std::string& index : {left, left.substr(0, left.size() - 100)}) {
    WriteIndex(index);
    s.SourceSize = kMailSize + 900;
    s.IndexState = IndexState::Extending;
    LoadIndex(*f.program);
    ASSERT_EQ(s.IndexLoaded, 1);
    EXPECT_EQ(s.ItemCount, 2);
    EXPECT_EQ(s.ItemMark[2], ItemMark::Keep);
  }
}

// Both upper limits are inclusive: kMaxItems records fit, and since positions count from 1,
// position 1000 is the last byte of a Mailfile of 1000.
TEST_F(IndexAccess, LoadAcceptsTheFullTableAndAPositionAtTheLastByte) {
  std::vector<TestRecord> records(kMaxItems, TestRecord{1});
  records.back().position = kMailSize;
  WriteIndex(IndexText(kHeader, records));
  LoadIndex(*f.program);
  ASSERT_EQ(s.IndexLoaded, 1);
  EXPECT_EQ(s.ItemCount, kMaxItems);
  EXPECT_EQ(s.ItemOffset[kMaxItems], kMailSize);
}

}  // namespace
}  // namespace tolvar
