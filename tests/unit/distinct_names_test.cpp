#include "listing/distinct_names.h"

#include <gtest/gtest.h>

#include <set>

#include "listing/dir_entry.h"

namespace tolvar {
namespace {

// The file names of a Maildir's cur/: a delivery time, the delivery's unique part, the
// host, and the flags.
std::string Delivered(int time, std::string_view flags = "S") {
  return std::to_string(time) + ".M512345P12345Q1.mailhost.example.org:2," + std::string(flags);
}

struct Named {
  std::string name;
  bool isDirectory = false;
};

std::vector<std::string> Fields(const std::vector<Named>& names) {
  std::vector<ListedName> listed;
  for (const Named& n : names) listed.push_back({n.name, n.isDirectory});
  return DistinctNameFields(listed);
}

TEST(DistinctNames, LongNamesThatShortenAlikeAreNumberedAndTheRestKeepTheirFields) {
  struct Case {
    const char* what;
    std::vector<Named> names;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"names the field holds, equal fields among them included",
       {{"README.TXT"},
        {"a.doc"},
        {"SUB", true},
        {"..", true},
        {"my.dir", true},
        {"AB .TXT"},
        {"AB.TXT"},
        {"A.B.C"}},
       {"README  .TXT", "a       .doc", "SUB         ", "..          ", "my.dir      ",
        "AB      .TXT", "AB      .TXT", "A       .B.C"}},
      {"a shortened name no other shares",
       {{"averylongname.text"}, {"otherlongname.text"}, {"averyverylongname"}},
       {"averylo~.te~", "otherlo~.te~", "averyverylo~"}},
      {"a Maildir's messages, numbered in the order of their names",
       {{Delivered(1382298272)}, {Delivered(1382298270, "RS")}, {Delivered(1382298271)}},
       {"138229~3.M5~", "138229~1.M5~", "138229~2.M5~"}},
      {"only the extension too long",
       {{"README.texts"}, {"README.text"}, {"AB.text"}, {"AB.textfile"}},
       {"README~2.te~", "README~1.te~", "AB~1    .te~", "AB~2    .te~"}},
      {"names without a dot",
       {{"averyverylongword"}, {"averyverylongname", true}},
       {"averyveryl~2", "averyveryl~1"}},
      {"directories with dots, and a file that shortens as one of them",
       {{"a.directory.one", true},
        {"a.directory.two", true},
        {"abcdefgh.ijklm", true},
        {"abcdefgh.ijxyz"}},
       {"a.director~1", "a.director~2", "abcdefgh.i~1", "abcdef~2.ij~"}},
      {"a real name that shows as a field another shortens to",
       {{"averylongname.text"}, {"averylo~.te~"}},
       {"averyl~1.te~", "averylo~.te~"}},
      {"real names that look like numbered ones are passed over",
       {{Delivered(1382298270)}, {"138229~1.M5~"}, {Delivered(1382298271)}, {"138229~3.M5~"}},
       {"138229~2.M5~", "138229~1.M5~", "138229~4.M5~", "138229~3.M5~"}},
      // A directory's field is not padded, but looks as the file's padded one does.
      {"a directory that looks like a numbered file",
       {{"abcdefghij.c"}, {"abcdefghik.c"}, {"abcdef~1.c", true}},
       {"abcdef~2.c  ", "abcdef~3.c  ", "abcdef~1.c  "}},
      // Both groups' first numbers would give ABCDEF~1.TX~: the group whose field sorts
      // first takes it.
      {"two groups that number to the same fields",
       {{"ABCDEFGHIJ.TXTX"}, {"ABCDEFGHIK.TXTX"}, {"ABCDEF.TXTX"}, {"ABCDEF.TXTY"}},
       {"ABCDEF~3.TX~", "ABCDEF~4.TX~", "ABCDEF~1.TX~", "ABCDEF~2.TX~"}},
      // Columns, not bytes: "ü" takes one, each of the Japanese characters two.
      {"UTF-8 names",
       {{"Gr\xC3\xBC\xC3\x9F"
         "eundmehr.txt"},
        {"Gr\xC3\xBC\xC3\x9F"
         "eundweniger.txt"},
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE6\x96\x87\xE6\x9B\xB8.txt"},
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE6\x96\x87\xE7\xAB\xA0.txt"}},
       {"Gr\xC3\xBC\xC3\x9F"
        "eu~1.txt",
        "Gr\xC3\xBC\xC3\x9F"
        "eu~2.txt",
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E~1.txt",
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E~2.txt"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Fields(c.names), c.fields) << c.what;
}

// A listing's entries, made as the directory listing makes them, in the order given.
std::vector<DirEntry> Listing(const std::vector<std::string>& names) {
  std::vector<ListedName> listed;
  for (const std::string& name : names) listed.push_back({name, false});
  const std::vector<std::string> fields = DistinctNameFields(listed);
  std::vector<DirEntry> entries;
  for (size_t i = 0; i < names.size(); ++i)
    entries.push_back(MakeEntry(names[i], fields[i], false, 5, std::nullopt));
  return entries;
}

// Numbers of two digits take a column more of the root, and still sort after those of one.
TEST(DistinctNames, ALargeGroupIsNumberedOnIntoShorterRootsAndSortsInNameOrder) {
  std::vector<std::string> names;
  for (int time = 1382298281; time >= 1382298270; --time) names.push_back(Delivered(time));
  std::vector<DirEntry> entries = Listing(names);
  SortListing(entries, "r");
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    const std::string root = std::string("1382298").substr(0, 7 - number.size()) + "~" + number;
    EXPECT_EQ(entries[i].name, Delivered(1382298270 + static_cast<int>(i)));
    EXPECT_EQ(NameFieldOf(entries[i]), root + ".M5~") << i;
  }
}

// One group of 10,000: deliveries of one second, told apart by their counters (Q1 to Q10000).
TEST(DistinctNames, TenThousandMessagesAreAllToldApart) {
  std::vector<std::string> names;
  for (int n = 1; n <= 10000; ++n)
    names.push_back("1382298271.M512345P12345Q" + std::to_string(n) + ".mailhost.example.org:2,S");
  std::vector<ListedName> listed;
  for (const std::string& name : names) listed.push_back({name, false});
  const std::vector<std::string> fields = DistinctNameFields(listed);
  EXPECT_EQ(std::set<std::string>(fields.begin(), fields.end()).size(), names.size());
  EXPECT_EQ(fields[0], "138229~1.M5~");         // Q1, the first name in byte order
  EXPECT_EQ(fields[9999 - 1], "13~10000.M5~");  // Q9999, the last
}

// A rename leaves the other fields as they were shown, unless the new name shows as one of
// them: then the shortened names are numbered afresh around it.
TEST(DistinctNames, ARenamedEntryNeverShowsAnothersField) {
  struct Case {
    const char* answer;
    std::vector<std::string> fields;
  };
  for (const Case& c : {Case{"OTHER.TXT", {"OTHER.TXT   ", "averyl~2.te~", "averyl~3.te~"}},
                        Case{"averyl~3.te~", {"averyl~3.te~", "averyl~1.te~", "averyl~2.te~"}}}) {
    std::vector<DirEntry> entries =
        Listing({"averylongname.text", "averylongname.texts", "averylongname.textual"});
    entries.insert(entries.begin() + 1, DirEntry{std::string(kDeletedEntry), {}, false, 0});
    DirEntry& renamed = entries[0];
    SetNameField(renamed, c.answer);
    renamed.name = c.answer;
    KeepRenamedFieldDistinct(entries, renamed);
    EXPECT_EQ(entries[1].text, kDeletedEntry) << c.answer;
    EXPECT_EQ((std::vector<std::string>{std::string(NameFieldOf(entries[0])),
                                        std::string(NameFieldOf(entries[2])),
                                        std::string(NameFieldOf(entries[3]))}),
              c.fields)
        << c.answer;
  }
}

TEST(DistinctNames, ANumberBeyondTheRootGivesNoField) {
  EXPECT_EQ(NameShape("averylongname.text", false).Numbered(1234567), "~1234567.te~");
  EXPECT_EQ(NameShape("averylongname.text", false).Numbered(12345678), std::nullopt);
  EXPECT_EQ(NameShape("averyverylongname", false).Numbered(12345678), "ave~12345678");
}

}  // namespace
}  // namespace tolvar
