// The six rewrite operations byte for byte: which mails stay, in which places, under which
// numbers and marks, what the join target and its index become, and what is left named.
#include "rewrite/rewrite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/rewrite_box.h"

namespace tolvar {
namespace {

using testing::CodeOf;
using testing::FuzzyMail;
using testing::Header;
using testing::NewsMail;
using testing::Record;
using testing::RewriteBox;
using testing::TestMail;
using M = ItemMark;

// A Mailfile (or target) as a rewrite should leave it: `before` (a target's own mail and
// records) and then the mails given, each numbered on and placed where it lands.
struct Expected {
  std::string text, records;
  int count = 0;
  void Add(const TestMail& m, std::string after = "") {
    records += Record(static_cast<int64_t>(text.size()) + 1, CodeOf(m.mark), ++count, m.mail);
    text += m.text + after;
  }
  std::string Index(const std::string& description) const {
    return Header("* " + std::to_string(text.size() + 1) + " " + description) + records;
  }
};

// What the rewrite leaves named for the program.
void ExpectNamed(const RewriteResult& result, const std::string& source, const std::string& index,
                 const std::string& fileSpec, AfterRewrite next) {
  EXPECT_EQ(result.SourceFile, source);
  EXPECT_EQ(result.IndexFile, index);
  EXPECT_EQ(result.FileSpec, fileSpec);
  EXPECT_EQ(result.next, next);
}

// Five mails marked none, delete, keep, replied, delete.
std::vector<TestMail> FiveMails(std::string_view end) {
  const ItemMark marks[] = {M::None, M::Delete, M::Keep, M::Replied, M::Delete};
  std::vector<TestMail> mails;
  for (int n = 1; n <= 5; ++n) mails.push_back({NewsMail(n, end), n, marks[n - 1]});
  return mails;
}

// F3, F5, F7 and F9 on a Mailfile with CR LF and with LF line ends (a Unix mailbox stays one).
TEST(Rewrite, TheFourRewritesKeepTheirMailsInOrderWithMarksAndNewNumbers) {
  struct Case {
    const char* key;
    ListAction action;
    std::vector<int> kept;  // the mails left, in order
    AfterRewrite next;
  };
  const Case cases[] = {
      {"F5", ListAction::DropDeletedAndReload, {1, 3, 4}, AfterRewrite::ReadAgain},
      {"F3", ListAction::DropDeletedAndLeave, {1, 3, 4}, AfterRewrite::Leave},
      {"F9", ListAction::OnlyKeptAndReload, {3}, AfterRewrite::ReadAgain},
      {"F7", ListAction::OnlyKeptAndLeave, {3}, AfterRewrite::Leave}};
  for (const char* end : {"\r\n", "\n"}) {
    for (const Case& c : cases) {
      RewriteBox box;
      const std::vector<TestMail> mails = FiveMails(end);
      const RewriteResult result = box.Run(box.WriteMailfile("M.TXT", "M.T_X", mails, c.action));
      Expected expected;
      for (int n : c.kept) expected.Add(mails[static_cast<size_t>(n - 1)]);
      EXPECT_EQ(result.outcome, RewriteOutcome::Done) << result.message;
      EXPECT_EQ(box.tree.ReadFile("M.TXT"), expected.text) << c.key;
      EXPECT_EQ(box.tree.ReadFile("M.T_X"), expected.Index("News/Mail in File C:\\M.TXT")) << c.key;
      ExpectNamed(result, "C:\\M.TXT", "C:\\M.T_X", "", c.next);
      EXPECT_EQ(box.Names(), (std::vector<std::string>{"M.TXT", "M.T_X"}));
    }
  }
}

// F4 onto a new target: its index is made and numbered from 1; the Mailfile is left empty
// (a deliverer that opened it meanwhile appends to it) and its index goes.
TEST(Rewrite, JoiningAllMakesTheTargetAndItsIndexAndEmptiesTheMailfile) {
  RewriteBox box;
  const std::vector<TestMail> mails = FiveMails("\r\n");
  RewriteRequest request = box.WriteMailfile("M.TXT", "M.T_X", mails, ListAction::JoinAndLeave);
  request.joinTarget = "C:\\T.TXT";
  const RewriteResult result = box.Run(request);

  Expected target;
  for (int n : {1, 3, 4}) target.Add(mails[static_cast<size_t>(n - 1)]);
  ASSERT_EQ(result.outcome, RewriteOutcome::Done) << result.message;
  EXPECT_EQ(box.tree.ReadFile("T.TXT"), target.text);
  EXPECT_EQ(box.tree.ReadFile("T.T_X"), target.Index("News/Mail in File C:\\T.TXT"));
  EXPECT_EQ(box.Names(), (std::vector<std::string>{"M.TXT", "T.TXT", "T.T_X"}));
  EXPECT_EQ(box.tree.ReadFile("M.TXT"), "");
  ExpectNamed(result, "", "", "C:\\*.*", AfterRewrite::Leave);
}

// F8 onto a target with an index of its own: the kept mail is numbered on after its records,
// the header records the target's new size + 1; the Mailfile keeps the others but =d=.
TEST(Rewrite, ExtractingAppendsTheKeptMailToAnIndexedTarget) {
  RewriteBox box;
  const std::vector<TestMail> own = {{NewsMail(11), 11, M::Keep}, {NewsMail(12), 12, M::None}};
  box.WriteMailfile("T.TXT", "T.T_X", own, ListAction::None);
  const std::string ownIndex = box.tree.ReadFile("T.T_X");
  const std::vector<TestMail> mails = FiveMails("\r\n");
  RewriteRequest request =
      box.WriteMailfile("M.TXT", "M.T_X", mails, ListAction::ExtractKeptAndReload);
  request.joinTarget = "C:\\T.TXT";
  const RewriteResult result = box.Run(request);

  Expected target;
  for (const TestMail& m : own) target.Add(m);
  target.Add(mails[2]);
  Expected left;
  for (int n : {1, 4}) left.Add(mails[static_cast<size_t>(n - 1)]);
  ASSERT_EQ(result.outcome, RewriteOutcome::Done) << result.message;
  EXPECT_EQ(box.tree.ReadFile("T.TXT"), target.text);
  const std::string targetIndex = box.tree.ReadFile("T.T_X");
  EXPECT_EQ(targetIndex, target.Index("News/Mail in File C:\\T.TXT"));
  EXPECT_EQ(targetIndex.substr(82, 2 * 164), ownIndex.substr(82));  // its own records stay
  EXPECT_EQ(box.tree.ReadFile("M.TXT"), left.text);
  EXPECT_EQ(box.tree.ReadFile("M.T_X"), left.Index("News/Mail in File C:\\M.TXT"));
  ExpectNamed(result, "C:\\M.TXT", "C:\\M.T_X", "", AfterRewrite::ReadAgain);
}

// A target that holds mail but no index gets one for that mail too, or it would hide before
// the mail appended; one without a line end at its end gets one first.
TEST(Rewrite, ATargetWithoutIndexHasItsOwnMailIndexedFirst) {
  RewriteBox box;
  box.tree.WriteFile("T.TXT", NewsMail(11) + "loose text");
  const std::vector<TestMail> mails = {{NewsMail(1), 1, M::None}, {NewsMail(2), 2, M::Keep}};
  RewriteRequest request = box.WriteMailfile("M.TXT", "M.T_X", mails, ListAction::JoinAndLeave);
  request.joinTarget = "C:\\T.TXT";
  ASSERT_EQ(box.Run(request).outcome, RewriteOutcome::Done);

  Expected target;
  target.Add({NewsMail(11), 11, M::None});
  target.records = Record(1, "-.-", 1, 11, 2);  // as the pass records it
  target.text += "loose text\r\n";
  for (const TestMail& m : mails) target.Add(m);
  EXPECT_EQ(box.tree.ReadFile("T.TXT"), target.text);
  EXPECT_EQ(box.tree.ReadFile("T.T_X"), target.Index("News/Mail in File C:\\T.TXT"));
}

// F7 or F9 with no mail marked ***: nothing is left, so the Mailfile is emptied and its index
// goes; even the reload leaves it.
TEST(Rewrite, AnEmptyResultEmptiesTheMailfileAndRemovesItsIndex) {
  for (ListAction action : {ListAction::OnlyKeptAndLeave, ListAction::OnlyKeptAndReload}) {
    RewriteBox box;
    const RewriteResult result = box.Run(box.WriteMailfile(
        "M.TXT", "M.T_X", {{NewsMail(1), 1, M::None}, {NewsMail(2), 2, M::Delete}}, action));
    ASSERT_EQ(result.outcome, RewriteOutcome::Done) << result.message;
    EXPECT_EQ(box.Names(), std::vector<std::string>{"M.TXT"});
    EXPECT_EQ(box.tree.ReadFile("M.TXT"), "");
    ExpectNamed(result, "", "C:\\M.T_X", "C:\\*.*", AfterRewrite::Leave);
  }
}

// Each fuzzy item gets a "." line ended as its last line is, unless it has one among its
// last three lines; a DOS end mark does not stay to hide it.
TEST(Rewrite, FuzzyItemsGetADotLineWithTheirOwnLineEnd) {
  RewriteBox box;
  const std::vector<TestMail> mails = {{FuzzyMail(1, "\n"), 1, M::None},
                                       {FuzzyMail(2, "\r\n"), 2, M::None},
                                       {FuzzyMail(3, "\r"), 3, M::None},
                                       {FuzzyMail(4, "\n") + ".\n\n", 4, M::None},
                                       {FuzzyMail(5, "\r\n") + "\x1a", 5, M::None}};
  const RewriteResult result = box.Run(box.WriteMailfile(
      "D.TXT", "D.T_X", mails, ListAction::DropDeletedAndReload, SourceType::Fuzzy));
  ASSERT_EQ(result.outcome, RewriteOutcome::Done) << result.message;

  Expected expected;
  expected.Add(mails[0], ".\n");
  expected.Add(mails[1], ".\r\n");
  expected.Add(mails[2], ".\r");
  expected.Add(mails[3]);
  expected.Add({FuzzyMail(5, "\r\n"), 5, M::None}, ".\r\n");
  EXPECT_EQ(box.tree.ReadFile("D.TXT"), expected.text);
  EXPECT_EQ(box.tree.ReadFile("D.T_X"), expected.Index("Digest/Mails in File C:\\D.TXT"));
}

// Mail that arrived after the Mailfile was indexed follows the rewritten items unchanged,
// with the records an index update gives it.
TEST(Rewrite, MailThatArrivedMeanwhileIsKept) {
  RewriteBox box;
  const std::vector<TestMail> mails = {
      {NewsMail(1), 1, M::None}, {NewsMail(2), 2, M::Delete}, {NewsMail(3), 3, M::Keep}};
  const RewriteRequest request =
      box.WriteMailfile("M.TXT", "M.T_X", mails, ListAction::DropDeletedAndReload);
  const std::string arrived = NewsMail(4) + NewsMail(5) + "half a mail\r\n";
  box.tree.WriteFile("M.TXT", box.tree.ReadFile("M.TXT") + arrived);
  ASSERT_EQ(box.Run(request).outcome, RewriteOutcome::Done);

  Expected expected;
  expected.Add(mails[0]);
  expected.Add(mails[2]);
  expected.records += Record(static_cast<int64_t>(expected.text.size()) + 1, "-.-", 3, 4, 2);
  expected.records +=
      Record(static_cast<int64_t>((expected.text + NewsMail(4)).size()) + 1, "-.-", 4, 5, 2);
  expected.text += arrived;
  EXPECT_EQ(box.tree.ReadFile("M.TXT"), expected.text);
  EXPECT_EQ(box.tree.ReadFile("M.T_X"), expected.Index("News/Mail in File C:\\M.TXT"));
}

// F4 cannot leave new mail behind in a Mailfile it deletes: the Mailfile stays with it.
TEST(Rewrite, JoiningAllLeavesMailThatArrivedMeanwhileInTheMailfile) {
  RewriteBox box;
  RewriteRequest request =
      box.WriteMailfile("M.TXT", "M.T_X", {{NewsMail(1), 1, M::None}, {NewsMail(2), 2, M::None}},
                        ListAction::JoinAndLeave);
  request.joinTarget = "C:\\T.TXT";
  box.tree.WriteFile("M.TXT", box.tree.ReadFile("M.TXT") + NewsMail(3));
  const RewriteResult result = box.Run(request);
  ASSERT_EQ(result.outcome, RewriteOutcome::Done);
  EXPECT_EQ(box.tree.ReadFile("T.TXT"), NewsMail(1) + NewsMail(2));
  EXPECT_EQ(box.tree.ReadFile("M.TXT"), NewsMail(3));
  EXPECT_EQ(box.tree.ReadFile("M.T_X"),
            Header("* " + std::to_string(NewsMail(3).size() + 1) + " News/Mail in File C:\\M.TXT") +
                Record(1, "-.-", 1, 3, 2));
  EXPECT_EQ(result.message, "New mail that arrived meanwhile stays in M.TXT");
}

// A Mailfile changed in its indexed part, an index that no longer matches the list, and a
// target that cannot take the mail are refused before anything is written.
TEST(Rewrite, WhatCannotBeDoneSafelyIsRefusedWithNothingWritten) {
  struct Case {
    const char* what;
    void (*spoil)(RewriteBox& box, RewriteRequest& request);
    const char* message;
  };
  const Case cases[] = {
      {"shrunk", [](RewriteBox& b, RewriteRequest&) { b.tree.WriteFile("M.TXT", NewsMail(1)); },
       "M.TXT changed since it was indexed: nothing written"},
      {"an item moved off its line start",
       [](RewriteBox& b, RewriteRequest&) {
         b.tree.WriteFile("M.TXT", "x" + b.tree.ReadFile("M.TXT"));
       },
       "M.TXT changed since it was indexed: nothing written"},
      {"the list and the index disagree",
       [](RewriteBox&, RewriteRequest& r) { r.items[1].offset += 1; },
       "M.TXT changed since it was indexed: nothing written"},
      {"a work file left over",
       [](RewriteBox& b, RewriteRequest&) { b.tree.WriteFile("Tol2temp.$$$", "old mail"); },
       "C:\\Tol2temp.$$$ is left from an earlier run: rename or delete it first"},
      {"a target index name taken",
       [](RewriteBox& b, RewriteRequest& r) {
         r.listAction = ListAction::ExtractKeptAndReload;
         r.joinTarget = "C:\\T.TXT";
         b.tree.WriteFile("T.T_X", "not an index\r\n");
       },
       "NAME collision: NON-index file with target's INDEX filname: rename that one !"},
      {"a target that is the Mailfile",
       [](RewriteBox&, RewriteRequest& r) {
         r.listAction = ListAction::JoinAndLeave;
         r.joinTarget = "C:\\m.txt";
       },
       "m.txt cannot be joined to itself: choose another target"},
      {"a target that would hold too many items",
       [](RewriteBox& b, RewriteRequest& r) {
         r.listAction = ListAction::ExtractKeptAndReload;
         r.joinTarget = "C:\\T.TXT";
         b.WriteMailfile("T.TXT", "T.T_X", std::vector<TestMail>(kMaxItems, {".\r\n", 1, M::None}),
                         ListAction::None);
       },
       "T.TXT would hold more than 9999 items: nothing joined"},
      {"a target that would reach beyond the position field",
       [](RewriteBox& b, RewriteRequest& r) {
         r.listAction = ListAction::JoinAndLeave;
         r.joinTarget = "C:\\T.TXT";
         b.WriteMailfile("T.TXT", "T.T_X", {{NewsMail(11), 11, M::None}}, ListAction::None);
         std::filesystem::resize_file(b.tree.Path("T.TXT"), 99999990);  // sparse
         b.tree.WriteFile(
             "T.T_X", Header("* 99999990 News/Mail in File C:\\T.TXT") + Record(1, "-.-", 1, 11));
       },
       "The result would reach beyond 99,999,999 bytes: nothing written"},
      {"a target in a Maildir's folder",
       [](RewriteBox& b, RewriteRequest& r) {
         r.listAction = ListAction::JoinAndLeave;
         r.joinTarget = "C:\\Mail\\cur\\SAVED";
         b.tree.MakeDirectory("Mail/cur");
         b.tree.MakeDirectory("Mail/new");
       },
       "No join into a Maildir's folder: choose another target"},
      {"a target named like an index",
       [](RewriteBox&, RewriteRequest& r) {
         r.listAction = ListAction::JoinAndLeave;
         r.joinTarget = "C:\\X.T_X";
       },
       "X.T_X is named like an index file: choose another target"},
  };
  for (const Case& c : cases) {
    RewriteBox box;
    RewriteRequest request = box.WriteMailfile(
        "M.TXT", "M.T_X",
        {{NewsMail(1), 1, M::None}, {NewsMail(2), 2, M::Delete}, {NewsMail(3), 3, M::Keep}},
        ListAction::DropDeletedAndReload);
    c.spoil(box, request);
    const std::vector<std::string> names = box.Names();
    const std::string mailfile = box.tree.ReadFile("M.TXT");
    const std::string index = box.tree.ReadFile("M.T_X");
    const RewriteResult result = box.Run(request);
    EXPECT_EQ(result.outcome, RewriteOutcome::Refused) << c.what;
    EXPECT_EQ(result.message, c.message) << c.what;
    EXPECT_EQ(result.next, AfterRewrite::Unchanged) << c.what;
    EXPECT_EQ(result.IndexFile, "C:\\M.T_X") << c.what;
    EXPECT_EQ(box.Names(), names) << c.what;
    EXPECT_EQ(box.tree.ReadFile("M.TXT"), mailfile) << c.what;
    EXPECT_EQ(box.tree.ReadFile("M.T_X"), index) << c.what;
  }
}

// A Mailfile reached through a symbolic link is rewritten where the link leads; the link
// stays, and the work files lie beside the real file.
TEST(Rewrite, AMailfileBehindALinkIsRewrittenWhereItLies) {
  RewriteBox box;
  const RewriteRequest request =
      box.WriteMailfile("M.TXT", "M.T_X", {{NewsMail(1), 1, M::Delete}, {NewsMail(2), 2, M::None}},
                        ListAction::DropDeletedAndReload);
  box.tree.MakeDirectory("real");
  std::filesystem::rename(box.tree.Path("M.TXT"), box.tree.Path("real/INBOX"));
  box.tree.MakeSymlink("M.TXT", box.tree.Path("real/INBOX"));
  ASSERT_EQ(box.Run(request).outcome, RewriteOutcome::Done);
  EXPECT_EQ(box.tree.ReadFile("real/INBOX"), NewsMail(2));
  EXPECT_EQ(box.tree.ReadFile("M.TXT"), NewsMail(2));
  EXPECT_EQ(box.Names("real"), (std::vector<std::string>{"INBOX"}));
  EXPECT_EQ(box.Names(), (std::vector<std::string>{"M.TXT", "M.T_X", "real"}));
}

}  // namespace
}  // namespace tolvar
