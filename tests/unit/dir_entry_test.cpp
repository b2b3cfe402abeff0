/*
 * Checks how a directory entry is laid out as one line of text and how a listing is sorted.
 * MakeEntry joins a name field of 12 columns, a size field of 7, a blank and a date of 6, which
 * gives 26 columns. The tests take the field functions first, then whole entries, then SortListing
 * on a mixed sample. Widths are counted in screen columns, so names in UTF-8 may take more bytes
 * than columns.
 */
#include "listing/dir_entry.h"

#include <gtest/gtest.h>

namespace tolvar {
namespace {

// A file name is split at its first dot into 8 columns and 4 with the dot; what is cut ends in
// "~". A directory name is not split, and one with a dot is not padded. Wide characters take two
// columns: of the five in the last name three fit, and 6 columns, "~" and a blank make 8.
TEST(DirListing, NameFieldPadsRootAndExtension) {
  struct Case {
    const char* name;
    bool directory;
    const char* field;
  };
  for (const Case& c :
       {Case{"README.TXT", false, "README  .TXT"}, Case{"README", false, "README      "},
        Case{"A.B.C", false, "A       .B.C"}, Case{"..", true, ".."},
        Case{"my.dir", true, "my.dir"}, Case{"MAIL", true, "MAIL        "},
        Case{"averylongname.text", false, "averylo~.te~"},
        Case{"averyverylongname", false, "averyverylo~"},
        Case{"my file.txt", false, "my file .txt"}, Case{"a.directory.name", true, "a.directory~"},
        // UTF-8 names fill the same columns: characters, not bytes, are counted.
        Case{"Gr\xC3\xBC\xC3\x9F"
             "e .txt",
             false,
             "Gr\xC3\xBC\xC3\x9F"
             "e   .txt"},
        Case{"\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC.\xC3\xA9",
             false, "\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC~.\xC3\xA9  "},
        Case{"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE6\x96\x87\xE6\x9B\xB8.txt", false,
             "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E~ .txt"}}) {
    EXPECT_EQ(NameField(c.name, c.directory), c.field) << c.name;
  }
}

TEST(DirListing, AUtf8NameKeepsTheEntrysColumns) {
  const DirEntry entry = MakeEntry(
      "Gr\xC3\xBC\xC3\x9F"
      "e .txt",
      false, 1234, DosDateTime{2026, 12, 7});
  EXPECT_EQ(entry.text,
            "Gr\xC3\xBC\xC3\x9F"
            "e   .txt   1234 261207");
  // These 12 columns are 14 bytes, so the field cannot be cut off by byte count.
  EXPECT_EQ(NameFieldOf(entry),
            "Gr\xC3\xBC\xC3\x9F"
            "e   .txt");
  DirEntry renamed = entry;
  // The new name is padded to 12 columns, which leaves size and date where they were.
  SetNameField(renamed, "\xC3\xA9t\xC3\xA9.txt");
  EXPECT_EQ(renamed.text, "\xC3\xA9t\xC3\xA9.txt        1234 261207");
}

// Units are steps of 1024 with the remainder dropped: 1000000 / 1024 gives 976k. The next unit is
// taken once the number would need seven digits, so 1024000000, which is 1000000k, becomes 976M.
TEST(DirListing, SizeTextSwitchesToKilobytesAbove999999) {
  struct Case {
    int64_t size;
    const char* text;
  };
  for (const Case& c :
       {Case{0, "0"}, Case{999999, "999999"}, Case{1000000, "976k"}, Case{1023999999, "999999k"},
        Case{1024000000, "976M"}, Case{int64_t{5} << 40, "5120G"}}) {
    EXPECT_EQ(SizeText(c.size, false), c.text) << c.size;
  }
  EXPECT_EQ(SizeText(4096, true), "[DIR]");
}

// Name and right-aligned size take 12 + 7 = 19 columns. An unknown date shows as question marks
// for a file and as blanks for a directory.
TEST(DirListing, EntryLayoutPutsTheSizeEndAtPosition19) {
  DosDateTime date{1999, 3, 7};
  DirEntry file = MakeEntry("README.TXT", false, 1234, date);
  EXPECT_EQ(file.text, "README  .TXT   1234 990307");
  EXPECT_EQ(file.name, "README.TXT");
  EXPECT_EQ(MakeEntry("..", true, 0, std::nullopt).text, "..            [DIR]       ");
  EXPECT_EQ(MakeEntry("X", false, 1, std::nullopt).text, "X" + std::string(17, ' ') + "1 ??????");
  EXPECT_EQ(MakeEntry("BIG.DAT", false, 1000000, date).text.substr(12, 7), "   976k");
}

std::vector<std::string> Names(const std::vector<DirEntry>& entries) {
  std::vector<std::string> names;
  for (const DirEntry& e : entries) names.push_back(IsBlankEntry(e) ? "<blank>" : e.name);
  return names;
}

// The order is mixed on purpose, and README and a.doc share a date so that the name has to decide
// between them.
std::vector<DirEntry> Sample() {
  return {MakeEntry("b.txt", false, 1, DosDateTime{2000, 1, 1}),
          MakeEntry("SUB", true, 0, std::nullopt),
          MakeEntry("README.TXT", false, 1, DosDateTime{1999, 12, 31}),
          MakeEntry("README", false, 1, DosDateTime{2024, 5, 1}),
          MakeEntry("..", true, 0, std::nullopt),
          MakeEntry("a.doc", false, 1, DosDateTime{2024, 5, 1}),
          MakeEntry(".", true, 0, std::nullopt)};
}

// Names are compared without regard to case, and an empty key sorts like "r". With "e", files
// without an extension come first and equal extensions fall back to the name. Directories stay in
// front for every key.
TEST(DirListing, SortsDirectoriesFirstThenFilesByTheChosenKey) {
  struct Case {
    const char* key;
    std::vector<std::string> order;
  };
  for (const Case& c : {Case{"r", {".", "..", "SUB", "a.doc", "b.txt", "README", "README.TXT"}},
                        Case{"", {".", "..", "SUB", "a.doc", "b.txt", "README", "README.TXT"}},
                        Case{"e", {".", "..", "SUB", "README", "a.doc", "b.txt", "README.TXT"}},
                        // newest first; the 1999 file sorts as older than the 2000 one
                        Case{"d", {".", "..", "SUB", "a.doc", "README", "b.txt", "README.TXT"}}}) {
    std::vector<DirEntry> entries = Sample();
    SortListing(entries, c.key);
    EXPECT_EQ(Names(entries), c.order) << "key " << c.key;
  }
}

// By character code "Z" comes before "a", so ZED would stay first if case counted.
TEST(DirListing, TwoFilesComeInNameOrderWhateverOrderTheyArrive) {
  std::vector<DirEntry> entries = {MakeEntry("ZED", false, 1, std::nullopt),
                                   MakeEntry("alpha", false, 1, std::nullopt)};
  SortListing(entries, "r");
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"alpha", "ZED"}));
}

// Sorting must not drop entries without a usable text: here the deleted one comes first and the
// blank one, 26 spaces with no name, goes to the end.
TEST(DirListing, BlankAndDeletedEntriesAreKept) {
  std::vector<DirEntry> entries = {DirEntry{std::string(26, ' '), {}, false, 0},
                                   MakeEntry("b", false, 1, std::nullopt),
                                   DirEntry{std::string(kDeletedEntry), "gone", false, 0}};
  SortListing(entries, "r");
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"gone", "b", "<blank>"}));
}

}  // namespace
}  // namespace tolvar
