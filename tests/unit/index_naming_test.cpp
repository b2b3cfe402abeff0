// The index name each Mailfile keeps when several Mailfiles of a directory give one classic
// index name: the classic name while it is free, else an alternative of its own, found again
// at every opening, and never a file that is not an index or another Mailfile's index.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "mailfile/index_access.h"
#include "mailfile/index_format.h"
#include "support/index_files.h"
#include "support/scratch_drive.h"

namespace tolvar {
namespace {

using testing::IndexText;
using testing::TestRecord;

// Lines of 10 bytes: lines start at 1, 11, 21, ...
const std::string kTens = [] {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "123456789\n";
  return text;
}();
// Lines of 7 bytes: lines start at 1, 8, 15, ...; 71 starts a line in both texts.
const std::string kSevens = [] {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "abcdef\n";
  return text;
}();

// Mailfiles and indexes on a scratch drive C:, named below C:\.
struct Drive {
  void Mailfile(const std::string& name, const std::string& text = kTens) const {
    scratch.WriteFile(Host(name), text);
  }
  // An index at `index` whose header names C:\<mailfile>.
  void IndexOf(const std::string& index, const std::string& mailfile,
               const std::vector<TestRecord>& records = {{1}, {11}, {21}}) const {
    scratch.WriteFile(Host(index), IndexText(NewsMailIndexHeader(300, "C:\\" + mailfile), records));
  }
  void Remove(const std::string& name) const { std::remove(scratch.Path(Host(name)).c_str()); }
  // The index name chosen for C:\<mailfile>, without "C:\".
  std::string Chosen(const std::string& mailfile) const {
    const std::string name = IndexNameOf(files, "C:\\" + mailfile);
    return name.empty() ? name : name.substr(3);
  }
  static std::string Host(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
  }

  testing::ScratchDirectory scratch;
  DosFiles files = testing::FilesOnDriveC(scratch);
};

TEST(IndexNaming, MailfilesWithoutIndexesEachFindTheClassicNameFree) {
  Drive d;
  d.Mailfile("list.2023");
  d.Mailfile("list.2024");
  d.Mailfile("inbox");
  d.Mailfile("INBOX");
  EXPECT_EQ(d.Chosen("list.2023"), "LIST.2_X");
  EXPECT_EQ(d.Chosen("list.2024"), "LIST.2_X");
  EXPECT_EQ(d.Chosen("inbox"), "INBOX.IDX");
  EXPECT_EQ(d.Chosen("INBOX"), "INBOX.IDX");
}

// What lies at LIST.2_1 while LIST.2_X is list.2023's index decides where list.2024's goes.
TEST(IndexNaming, AnAlternativeIsTakenOnlyWhenNothingOrNobodysIndexIsThere) {
  struct Case {
    const char* what;
    void (*place)(const Drive&);  // what is put at LIST.2_1
    const char* chosen;
  };
  const Case cases[] = {
      {"nothing", [](const Drive&) {}, "LIST.2_1"},
      {"an index whose Mailfile is gone",
       [](const Drive& t) { t.IndexOf("LIST.2_1", "list.1999"); }, "LIST.2_1"},
      {"a Mailfile", [](const Drive& t) { t.Mailfile("LIST.2_1", "From: x\n\nmail\n"); },
       "LIST.2_2"},
      {"a directory", [](const Drive& t) { t.scratch.MakeDirectory("LIST.2_1"); }, "LIST.2_2"},
      {"an index naming no Mailfile",
       [](const Drive& t) {
         t.scratch.WriteFile("LIST.2_1", IndexText("* 300 made elsewhere", {{1}}));
       },
       "LIST.2_2"},
      {"another Mailfile's index",
       [](const Drive& t) {
         t.Mailfile("list.2025");
         t.IndexOf("LIST.2_1", "list.2025");
       },
       "LIST.2_2"},
      {"a link to list.2023's index",
       [](const Drive& t) { t.scratch.MakeSymlink("LIST.2_1", "LIST.2_X"); }, "LIST.2_2"},
  };
  for (const Case& c : cases) {
    Drive d;
    d.Mailfile("list.2023");
    d.Mailfile("list.2024");
    d.IndexOf("LIST.2_X", "list.2023");
    c.place(d);
    EXPECT_EQ(d.Chosen("list.2024"), c.chosen) << c.what;
    EXPECT_EQ(d.Chosen("list.2023"), "LIST.2_X") << c.what;
  }
}

// On a host that tells "inbox" from "INBOX" they are two Mailfiles with two indexes; a name
// typed in other letters finds the file the host finds, and that file's index.
TEST(IndexNaming, MailfilesDifferingInLetterCaseKeepAnIndexEach) {
  Drive d;
  d.Mailfile("INBOX");
  d.Mailfile("inbox", kSevens);
  d.IndexOf("INBOX.IDX", "INBOX");
  EXPECT_EQ(d.Chosen("inbox"), "INBOX.ID1");
  d.IndexOf("INBOX.ID1", "inbox");
  EXPECT_EQ(d.Chosen("inbox"), "INBOX.ID1");
  EXPECT_EQ(d.Chosen("INBOX"), "INBOX.IDX");
  EXPECT_EQ(d.Chosen("Inbox"), "INBOX.IDX");  // found as INBOX
}

// Each finds its own wherever it lies, at every opening, whichever was indexed first.
TEST(IndexNaming, EachMailfileFindsItsOwnIndexAgain) {
  Drive d;
  d.Mailfile("list.2023");
  d.Mailfile("list.2024");
  d.Mailfile("list.2025");
  d.IndexOf("LIST.2_X", "list.2024");
  d.IndexOf("LIST.2_1", "list.2025");
  d.IndexOf("LIST.2_2", "list.2023");
  for (int opening = 1; opening <= 2; ++opening) {
    EXPECT_EQ(d.Chosen("list.2023"), "LIST.2_2") << opening;
    EXPECT_EQ(d.Chosen("list.2024"), "LIST.2_X") << opening;
    EXPECT_EQ(d.Chosen("list.2025"), "LIST.2_1") << opening;
  }
  // list.2024 goes: its index is nobody's, but the others keep theirs; a new Mailfile is
  // given the classic name, where the question about the old index comes as it always did.
  d.Remove("list.2024");
  d.Mailfile("list.2026");
  EXPECT_EQ(d.Chosen("list.2023"), "LIST.2_2");
  EXPECT_EQ(d.Chosen("list.2025"), "LIST.2_1");
  EXPECT_EQ(d.Chosen("list.2026"), "LIST.2_X");
  EXPECT_EQ(CheckIndexFile(d.files, "C:\\LIST.2_X", "C:\\list.2026", 300).state,
            IndexState::Foreign);
}

// INBOX went, and the index it left names "INBOX", which the host now finds as inbox: inbox's
// own index, which names it letter for letter, is the one it keeps.
TEST(IndexNaming, AnIndexNamingTheMailfileInItsOwnLettersComesFirst) {
  Drive d;
  d.Mailfile("inbox");
  d.IndexOf("INBOX.IDX", "INBOX");
  EXPECT_EQ(d.Chosen("inbox"), "INBOX.IDX");
  d.IndexOf("INBOX.ID1", "inbox");
  EXPECT_EQ(d.Chosen("inbox"), "INBOX.ID1");
}

// A Mailfile named like an alternative is not its own index.
TEST(IndexNaming, AMailfileNamedLikeAnAlternativeIsPassedOver) {
  Drive d;
  d.Mailfile("list.2023");
  d.IndexOf("LIST.2_X", "list.2023");
  d.Mailfile("LIST.2_1");
  EXPECT_EQ(d.Chosen("LIST.2_1"), "LIST.2_2");
}

TEST(IndexNaming, WithEveryNameTakenTheMailfileHasNone) {
  Drive d;
  d.Mailfile("list.2023");
  d.IndexOf("LIST.2_X", "list.2023");
  for (const char letter : std::string("123456789ABCDEFGHIJKLMNOPQRSTUVWYZ"))
    d.Mailfile(std::string("LIST.2_") + letter);
  d.Mailfile("list.2024");
  EXPECT_EQ(d.Chosen("list.2024"), "");
}

// In a deep directory the header's name is cut at the line's end: "...\LIST.20" may name
// list.2023 or list.2024. The records decide when they fit only one of them; when they fit
// both, neither takes the index on a guess.
TEST(IndexNaming, ACutNameIsDecidedByTheRecords) {
  Drive d;
  const std::string dir = std::string(45, 'D') + "\\";
  ASSERT_TRUE(HeaderMailfile(NewsMailIndexHeader(300, "C:\\" + dir + "LIST.2023"))->cut);
  ASSERT_EQ(HeaderMailfile(NewsMailIndexHeader(300, "C:\\" + dir + "LIST.2023"))->name,
            "C:\\" + dir + "LIST.20");
  struct Case {
    const char* what;
    std::vector<TestRecord> records;  // of the index at LIST.2_X, made for LIST.2023
    const char* for2023;
    const char* for2024;
  };
  for (const Case& c : std::vector<Case>{
           {"lines of list.2023 only", {{1}, {11}, {21}}, "LIST.2_X", "LIST.2_1"},
           {"past the end of list.2024", {{1}, {281}}, "LIST.2_X", "LIST.2_1"},
           {"lines of both", {{1}, {71}}, "LIST.2_1", "LIST.2_1"},
       }) {
    d.Mailfile(dir + "LIST.2023", kTens);
    d.Mailfile(dir + "LIST.2024", std::string(kSevens, 0, 210));
    d.IndexOf(dir + "LIST.2_X", dir + "LIST.2023", c.records);
    EXPECT_EQ(d.Chosen(dir + "LIST.2023"), dir + c.for2023) << c.what;
    EXPECT_EQ(d.Chosen(dir + "LIST.2024"), dir + c.for2024) << c.what;
  }
  // Alone in its directory, its cut name can only be its own.
  d.Remove(dir + "LIST.2024");
  EXPECT_EQ(d.Chosen(dir + "LIST.2023"), dir + "LIST.2_X");
}

}  // namespace
}  // namespace tolvar
