// A Maildir read as one source: its message files in delivery order, its index beside cur/
// and new/, the records and marks following their messages when other programs rename
// them or deliver more, and the type the user had kept for the next source.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "reader/item_loader.h"
#include "start/viewer_tool_wiring.h"
#include "support/maildir_box.h"
#include "support/viewer_session.h"

namespace tolvar {
namespace {

using testing::FilesBelow;
using testing::MaildirMessage;
using testing::MaildirMessages;
using testing::MaildirText;
using testing::WriteMaildir;

struct MaildirRead : testing::Viewed {
  MaildirRead() {
    tools = BuiltViewerTools();
    WriteMaildir(f.tree, "Mail");
  }
  // The members the reader holds, as paths below the Maildir.
  std::vector<std::string> Members() const {
    std::vector<std::string> members;
    for (size_t i = 1; i < f.program->state.SeriesFiles.size(); ++i) {
      std::string name = f.program->state.SeriesFiles[i].name;
      std::replace(name.begin(), name.end(), '\\', '/');
      members.push_back(name);
    }
    return members;
  }
  bool Shows(const std::string& text) const {
    for (int row = 1; row < f.program->state.ScreenRows; ++row)
      if (f.Line(row).find(text) != std::string::npos) return true;
    return false;
  }
  void Rename(const std::string& from, const std::string& to) {
    std::filesystem::rename(f.tree.Path("Mail/" + from), f.tree.Path("Mail/" + to));
  }
};

std::vector<std::string> FilesOf(const std::vector<MaildirMessage>& messages) {
  std::vector<std::string> files;
  for (const MaildirMessage& message : messages) files.push_back(message.file);
  return files;
}

TEST(MaildirReading, EachMessageFileIsOneItemInDeliveryOrder) {
  MaildirRead v;
  v.OpenMaildir("Mail", "");
  EXPECT_EQ(v.Members(), FilesOf(MaildirMessages()));
  EXPECT_EQ(v.s().ItemCount, 5);
  EXPECT_EQ(v.f.Line(25).substr(0, 68),
            " File# 1  of 5  Type: Maildir  File: C:\\Mail\\cur\\1700000100.M100P424");
  // Each item shows its own file.
  v.Read(testing::Repeat("<Right>", 4));
  EXPECT_EQ(v.s().SourceFile,
            "C:\\Mail\\" + std::string("new\\1700000500.M500P4242.mail.example.org"));
  EXPECT_TRUE(v.Shows("this is message 5."));
}

TEST(MaildirReading, TheIndexLiesBesideTheFoldersAndNothingIsWrittenIntoThem) {
  MaildirRead v;
  const auto before = FilesBelow(v.f.tree, "Mail");
  v.OpenMaildir("Mail", "<Right><Del><Esc>");
  ASSERT_TRUE(v.left);
  auto after = FilesBelow(v.f.tree, "Mail");
  ASSERT_TRUE(after.count("TOLVAR.IDX"));
  const std::string index = after["TOLVAR.IDX"];
  after.erase("TOLVAR.IDX");
  EXPECT_EQ(after, before);
  EXPECT_TRUE(index.starts_with("**** Maildir of 5 messages in C:\\Mail\\"));
  EXPECT_EQ(index.substr(82 + 164 + 9, 3), "-d-");
}

// The reading message and the bar name the Maildir, no format menu is asked, and the type the
// user had is the one the next source is read with.
TEST(MaildirReading, TheTypeTheUserHadIsKeptForTheNextSource) {
  MaildirRead v;
  v.s().SetSourceType(SourceType::Fuzzy);
  v.s().SourceFile = "C:\\Mail";
  PrepareMaildir(*v.f.program);
  EXPECT_EQ(v.f.Line(25),
            " Reading Maildir C:\\Mail\\ ...                              ... please wait ...");
  v.Read("<Esc>");
  ASSERT_TRUE(v.left);
  EXPECT_EQ(SourceTypeOf(v.s()), SourceType::Fuzzy);
  EXPECT_EQ(v.s().SeriesActive, 0);
  EXPECT_EQ(v.s().Maildir, "");
  EXPECT_EQ(v.s().FileSpec, "C:\\*.*");  // the directory the Maildir lies in
}

// Another program marks a message read (a flag rename), moves one from new/ to cur/, and
// a message is delivered in between: each mark stays on its message, and the index follows.
TEST(MaildirReading, MarksFollowTheirMessagesThroughRenamesAndDeliveries) {
  MaildirRead v;
  v.OpenMaildir("Mail", "<Right><Del><Right><Right><Ins><Esc>");
  ASSERT_TRUE(v.left);
  v.Rename("cur/1700000100.M100P4242.mail.example.org,S=390,W=400:2,S",
           "cur/1700000100.M100P4242.mail.example.org,S=390,W=400:2,RS");
  v.Rename("new/1700000400.M400P4242.mail.example.org",
           "cur/1700000400.M400P4242.mail.example.org:2,");
  v.f.tree.WriteFile("Mail/new/1700000250.M250P4242.mail.example.org",
                     MaildirText(9, "delivered between"));
  v.OpenMaildir("Mail", "");
  EXPECT_EQ(v.Members(), (std::vector<std::string>{
                             "cur/1700000100.M100P4242.mail.example.org,S=390,W=400:2,RS",
                             "cur/1700000200.M200P4242.mail.example.org,S=390,W=400:2,RS",
                             "new/1700000250.M250P4242.mail.example.org",
                             "cur/1700000300.M300P4242.mail.example.org:2,",
                             "cur/1700000400.M400P4242.mail.example.org:2,",
                             "new/1700000500.M500P4242.mail.example.org",
                         }));
  using M = ItemMark;
  const std::vector<ItemMark> marks(v.s().ItemMark.begin() + 1, v.s().ItemMark.begin() + 7);
  EXPECT_EQ(marks, (std::vector<ItemMark>{M::None, M::Delete, M::None, M::None, M::Keep, M::None}));
  const std::string index = v.f.tree.ReadFile("Mail/TOLVAR.IDX");
  EXPECT_TRUE(index.starts_with("**** Maildir of 6 messages"));
  EXPECT_NE(index.find("delivered between"), std::string::npos);
  for (int item = 1; item <= 6; ++item)
    EXPECT_EQ(index.substr(static_cast<size_t>(82 + 164 * (item - 1) + 9), 3), item == 2   ? "-d-"
                                                                               : item == 5 ? "-*-"
                                                                                           : "-.-");
}

// A message renamed while the Maildir is read is shown from its new name.
TEST(MaildirReading, AMessageRenamedWhileItIsReadIsFoundByItsUniqueName) {
  MaildirRead v;
  v.OpenMaildir("Mail", "<F6>");
  ASSERT_FALSE(v.left);
  v.Rename("new/1700000500.M500P4242.mail.example.org",
           "cur/1700000500.M500P4242.mail.example.org:2,S");
  v.s().CurrentItem = 5;
  ASSERT_EQ(LoadItem(*v.f.program), LoadResult::Loaded);
  EXPECT_EQ(v.s().SourceFile, "C:\\Mail\\cur\\1700000500.M500P4242.mail.example.org:2,S");
  EXPECT_EQ(v.s().SeriesFiles[5].name, "cur\\1700000500.M500P4242.mail.example.org:2,S");
  bool shown = false;
  for (int line = 1; line <= v.s().ItemLines; ++line)
    shown =
        shown || v.s().ItemText[static_cast<size_t>(line)].find("message 5.") != std::string::npos;
  EXPECT_TRUE(shown);
}

TEST(MaildirReading, ADamagedIndexIsSaidSoAndMadeAnewFromTheFiles) {
  MaildirRead v;
  v.OpenMaildir("Mail", "<Right><Del><Esc>");
  std::string index = v.f.tree.ReadFile("Mail/TOLVAR.IDX");
  index.replace(index.size() - 10, 4, "%zz%");
  v.f.tree.WriteFile("Mail/TOLVAR.IDX", index);
  v.OpenMaildir("Mail", "");
  EXPECT_EQ(v.f.Line(25), " IndexFile: C:\\Mail\\TOLVAR.IDX damaged ! Re-Indexing [any key]");
  v.Read("x");
  EXPECT_EQ(v.s().ItemMark[2], ItemMark::None);
  EXPECT_EQ(v.f.tree.ReadFile("Mail/TOLVAR.IDX").find("%zz%"), std::string::npos);
}

TEST(MaildirReading, AnEmptyMaildirIsSaidSoAndTheBrowserShowsWhereItLies) {
  testing::Viewed v;
  v.f.tree.MakeDirectory("Box/cur");
  v.f.tree.MakeDirectory("Box/new");
  v.OpenMaildir("Box", "");
  EXPECT_EQ(v.f.Line(25).substr(0, 40), " No message in Maildir C:\\Box  [any key]");
  v.Read("x");
  EXPECT_TRUE(v.left);
  EXPECT_EQ(v.s().FileSpec, "C:\\*.*");
  EXPECT_FALSE(v.f.tree.Exists("Box/TOLVAR.IDX"));
}

}  // namespace
}  // namespace tolvar
