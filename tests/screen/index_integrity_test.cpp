// An index is never trusted half-written, never lost in silence, and never taken for the
// index of another Mailfile; marks that cannot be written are kept until they can.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "items/list_rewrite.h"
#include "mailfile/index_format.h"
#include "mailfile/index_handling.h"
#include "platform/write_faults.h"
#include "start/viewer_tool_wiring.h"
#include "support/index_files.h"
#include "support/viewer_session.h"

namespace tolvar {
namespace {

using testing::IndexText;
using testing::Mail;
using testing::Mails;
using testing::Viewed;

std::string MarkOf(const std::string& index, int item) {
  return index.substr(static_cast<size_t>(MarkCodeOffset(item)), 3);
}

// Mail delivered while the pass read the Mailfile is read into the index, so the index records
// that size: a rewrite then finds every item it holds within what it accounts for (it said
// "changed since it was indexed" to every F5 until the next delivery and update).
TEST(IndexIntegrity, MailDeliveredWhileThePassRanIsAccountedForByTheIndex) {
  for (bool update : {false, true}) {
    Viewed v;
    v.tools = BuiltViewerTools();
    v.f.tree.WriteFile("M.TXT", Mails(2));
    if (update) v.Open("M.TXT", "<Esc>");
    // The reader took the size before the third and fourth mails came.
    v.f.tree.WriteFile("M.TXT", Mails(4));
    State& s = v.s();
    s.SourceFile = "C:\\M.TXT";
    s.FileSpec = s.SourceFile;
    DeriveIndexName(*v.f.program);
    s.SourceSize = static_cast<int64_t>(Mails(update ? 3 : 2).size());
    s.IndexState = update ? IndexState::ToLoad : IndexState::None;
    s.ResetItemTables();
    s.ItemOffset[1] = 1;
    s.CurrentItem = 1;
    v.f.console.Type(update ? " y" : "");
    OpenedFile source = v.f.files->OpenRead(s.SourceFile);
    ASSERT_EQ(OpenMailfile(*v.f.program, source.file), OpenOutcome::View);
    ASSERT_EQ(s.ItemCount, 4);
    EXPECT_TRUE(v.f.tree.ReadFile("M.T_X").starts_with("* " + std::to_string(Mails(4).size()) +
                                                       " News/Mail in File C:\\M.TXT"))
        << update;
    s.ItemMark[1] = ItemMark::Delete;
    const RewriteResult result = RewriteFromList(*v.f.program, ListAction::DropDeletedAndReload);
    EXPECT_EQ(result.outcome, RewriteOutcome::Done) << result.message;
    EXPECT_EQ(v.f.tree.ReadFile("M.TXT"), Mails(4).substr(Mail(1).size())) << update;
  }
}

// What a killed update of an older build left: the old header over the old records and
// part of the new ones. Answering UPDATE again cuts them off and indexes the rest once.
TEST(IndexIntegrity, AKilledUpdateIsCutOffAndMadeAgain) {
  Viewed v;
  v.f.tree.WriteFile("M.TXT", Mails(2));
  v.Open("M.TXT", "<Right><Del><Esc>");
  const std::string old = v.f.tree.ReadFile("M.T_X");
  v.f.tree.WriteFile("M.TXT", Mails(6));
  v.Open("M.TXT", "xy<Esc>");
  const std::string updated = v.f.tree.ReadFile("M.T_X");
  ASSERT_EQ(updated.size(), static_cast<size_t>(IndexLength(6)));

  const size_t added = updated.size() - old.size();
  for (size_t kept : {size_t{0}, size_t{164}, size_t{164 + 100}, added}) {
    v.f.tree.WriteFile("M.T_X", old + updated.substr(old.size(), kept));
    v.Open("M.TXT", "xy");
    EXPECT_EQ(v.s().ItemCount, 6) << kept;
    EXPECT_EQ(v.s().ItemMark[2], ItemMark::Delete) << kept;
    EXPECT_EQ(v.s().ItemOffset[6], static_cast<int64_t>(Mails(5).size()) + 1) << kept;
    EXPECT_EQ(v.f.tree.ReadFile("M.T_X"), updated) << kept;
  }
}

// An index that passes the header check but whose records do not load is said to be
// damaged and made anew, rather than read around in silence every time.
TEST(IndexIntegrity, AnIndexThatDoesNotLoadIsToldAndRebuilt) {
  std::string mailfile = Mails(3);
  mailfile += std::string(677 - mailfile.size() - 2, 'x') + "\r\n";
  const std::string header = NewsMailIndexHeader(677, "C:\\M.TXT");
  std::string lfOnly = IndexText(header, {{1}, {174}});
  for (size_t at = lfOnly.find("\r\n"); at != std::string::npos; at = lfOnly.find("\r\n", at))
    lfOnly.replace(at, 1, " ");
  struct Case {
    const char* what;
    std::string index;
    std::string keys;  // up to the question
  };
  for (const Case& c : std::vector<Case>{
           {"descending positions (the fuzzer's)", IndexText(header, {{1}, {134}, {267}, {231}}),
            ""},
           {"a position past the end", IndexText(header, {{1}, {678}}), ""},
           {"00000000", IndexText(header, {{1}, {0}}), ""},
           {"LF-only line ends", lfOnly, ""},
           {"a Ctrl+Z in a record", IndexText(header, {{1}, {174}}).replace(300, 1, "\x1a"), ""},
           {"damaged, found on UPDATE",
            IndexText(NewsMailIndexHeader(600, "C:\\M.TXT"), {{1}, {500}, {400}}), "xy"},
       }) {
    Viewed v;
    v.f.tree.WriteFile("M.TXT", mailfile);
    v.f.tree.WriteFile("M.T_X", c.index);
    v.Open("M.TXT", c.keys);
    EXPECT_EQ(v.f.Line(25), " IndexFile: C:\\M.T_X damaged ! Re-Indexing [any key]") << c.what;
    EXPECT_EQ(v.f.console.Bells().back(), (Bell{800, 2})) << c.what;
    v.Open("M.TXT", c.keys + "x");
    EXPECT_EQ(v.s().ItemCount, 3) << c.what;
    EXPECT_EQ(v.s().IndexLoaded, 1) << c.what;
    v.Open("M.TXT", "");
    EXPECT_EQ(v.s().IndexLoaded, 1) << c.what;
    EXPECT_EQ(v.f.Text(25, 1, 15), " Msg.# 1  of 3 ") << c.what;
  }
}

// A disk that refuses the index: the user is told, and the index is kept with the marks set
// meanwhile until leaving writes it; a leave that fails again asks, and staying keeps them.
TEST(IndexIntegrity, AnIndexThatCannotBeWrittenIsToldAndWrittenOnLeaving) {
  Viewed v;
  auto faults = std::make_shared<WriteFaults>();
  v.f.files->InjectFaults(faults);
  v.f.tree.WriteFile("NEWS.TXT", Mails(3));
  faults->FailAt(WriteFaults::Call::Sync, 1, WriteFaults::kEveryLater);
  v.Open("NEWS.TXT", "");
  EXPECT_EQ(v.f.Line(25), " IndexFile: C:\\NEWS.T_X not written ! (Disk full?) [any key]");
  EXPECT_EQ(v.f.console.Bells(), (std::vector<Bell>{{800, 2}}));
  EXPECT_FALSE(v.f.tree.Exists("NEWS.T_X"));

  v.Open("NEWS.TXT", "x<Del><Esc>");
  EXPECT_EQ(v.f.Line(25), " Marks NOT saved in C:\\NEWS.T_X ! Leave without them:[y] Stay:[other]");
  EXPECT_FALSE(v.f.tree.Exists("NEWS.T_X"));
  EXPECT_FALSE(v.f.tree.Exists(kIndexWorkName));

  // The pass, then the first leave fail; the user stays, and the next leave writes it all.
  faults->FailAt(WriteFaults::Call::Sync, 1, 2);
  v.Open("NEWS.TXT", "x<Right><Del><Esc>n<Esc>");
  ASSERT_TRUE(v.left);
  const std::string index = v.f.tree.ReadFile("NEWS.T_X");
  EXPECT_EQ(index.size(), static_cast<size_t>(IndexLength(3)));
  EXPECT_EQ(MarkOf(index, 1), "-.-");
  EXPECT_EQ(MarkOf(index, 2), "-d-");
}

// Marks that cannot be written into a loaded index: "y" leaves without them, any other key
// stays and the next try writes them; Ctrl+Backspace asks the same.
TEST(IndexIntegrity, MarksWhoseFlushFailsAreKeptUntilTheUserLetsThemGo) {
  Viewed v;
  v.f.tree.WriteFile("NEWS.TXT", Mails(3));
  v.Open("NEWS.TXT", "<Esc>");
  const std::string clean = v.f.tree.ReadFile("NEWS.T_X");
  auto faults = std::make_shared<WriteFaults>();
  v.f.files->InjectFaults(faults);

  faults->FailAt(WriteFaults::Call::Sync, 1, WriteFaults::kEveryLater);
  v.Open("NEWS.TXT", "<Del><Esc>y");
  EXPECT_TRUE(v.left);
  EXPECT_EQ(v.f.tree.ReadFile("NEWS.T_X").size(), clean.size());

  faults->Heal();
  faults->FailAt(WriteFaults::Call::Write, 1);
  v.s().SourceFile = "C:\\NEWS.TXT";
  v.s().FileSpec = v.s().SourceFile;
  DeriveIndexName(*v.f.program);
  v.f.console.Type("<Del><C-Backspace>x<C-Backspace>");
  EXPECT_THROW(ReadSource(*v.f.program, OpenedSource::Open(*v.f.files, v.s().SourceFile)),
               ProgramEnd);
  EXPECT_EQ(MarkOf(v.f.tree.ReadFile("NEWS.T_X"), 1), "-d-");
}

// "INBOX" and "inbox" share the classic index name INBOX.IDX; the header's name tells them
// apart, and the second one opened keeps its own index under the next name.
TEST(IndexIntegrity, MailfilesThatDifferOnlyInLetterCaseDoNotShareAnIndex) {
  Viewed v;
  std::string other = Mails(3);
  for (size_t at = other.find("sender"); at != std::string::npos; at = other.find("sender", at))
    other.replace(at, 6, "SENDER");
  v.f.tree.WriteFile("INBOX", Mails(3));
  v.f.tree.WriteFile("inbox", other);
  v.Open("INBOX", "<Del><Esc>");
  const std::string index = v.f.tree.ReadFile("INBOX.IDX");

  v.Open("inbox", "<Right><Del><Esc>");
  EXPECT_TRUE(v.left);
  EXPECT_EQ(v.f.tree.ReadFile("INBOX.IDX"), index);
  EXPECT_EQ(MarkOf(v.f.tree.ReadFile("INBOX.ID1"), 2), "-d-");

  v.Open("Inbox", "");  // typed in other letters: found as INBOX, the index's own Mailfile
  EXPECT_EQ(v.s().IndexLoaded, 1);
  EXPECT_EQ(v.s().ItemMark[1], ItemMark::Delete);
}

// A real full disk: a 299-item Mailfile on a small tmpfs. The user is told, frees room from
// the command shell, and leaving writes the index with the mark.
class SmallDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
    v.f.tree.MakeDirectory("small");
    mountPoint = v.f.tree.Path("small");
    if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=128k") != 0)
      GTEST_SKIP() << "no tmpfs could be mounted here";
    mounted = true;
  }
  void TearDown() override {
    if (mounted) umount2(mountPoint.c_str(), MNT_DETACH);
  }

  Viewed v;
  std::string mountPoint;
  bool mounted = false;
};

TEST_F(SmallDisk, AFullDiskIsToldAndTheMarkWaitsForRoom) {
  std::string mails;
  for (int n = 1; n <= 299; ++n) mails += Mail(n, 0);
  v.f.tree.WriteFile("small/M.TXT", mails);
  v.f.tree.WriteFile("small/filler", std::string(128 * 1024 - mails.size() - 20 * 1024, 'f'));
  v.f.tree.WriteFile("bin/freeroom", "#!/bin/sh\n/bin/rm \"$FILLER\"\n");
  chmod(v.f.tree.Path("bin/freeroom").c_str(), 0755);
  v.f.env.Set("SHELL", v.f.tree.Path("bin/freeroom"));
  v.f.env.Set("FILLER", v.f.tree.Path("small/filler"));
  *v.f.shell = Shell(v.f.env);

  v.Open("small\\M.TXT", "");
  EXPECT_EQ(v.f.Line(25), " IndexFile: C:\\SMALL\\M.T_X not written ! (Disk full?) [any key]");
  v.Open("small\\M.TXT", "x<Del><Esc>");
  EXPECT_EQ(v.f.Line(25),
            " Marks NOT saved in C:\\SMALL\\M.T_X ! Leave without them:[y] Stay:[other]");
  v.Open("small\\M.TXT", "x<Del><Esc>n<C-F1><Esc>");
  ASSERT_TRUE(v.left);
  const std::string index = v.f.tree.ReadFile("small/M.T_X");
  EXPECT_EQ(index.size(), static_cast<size_t>(IndexLength(299)));
  EXPECT_EQ(MarkOf(index, 1), "-d-");
}

}  // namespace
}  // namespace tolvar
