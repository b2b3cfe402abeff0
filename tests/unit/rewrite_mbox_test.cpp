// Rewrites and joins of mbox files, checked against the messages the test wrote: every kept
// message byte for byte, no "." line, and what is joined into an mbox made an mbox message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mailfile/index_format.h"
#include "rewrite/rewrite.h"
#include "support/mbox_mails.h"
#include "support/rewrite_box.h"

namespace tolvar {
namespace {

using testing::Header;
using testing::Joined;
using testing::MboxMessage;
using testing::MboxMessages;
using testing::NewsMail;
using testing::Record;
using testing::RewriteBox;
using testing::TestMail;
using M = ItemMark;

constexpr const char* kDate = "Fri Jan  1 03:00:00 2027";

// The mbox INBOX holding `messages` marked as given, and the request for `action`.
RewriteRequest WriteMbox(RewriteBox& box, const std::vector<std::string>& messages,
                         const std::vector<ItemMark>& marks, ListAction action) {
  std::vector<TestMail> mails;
  for (size_t i = 0; i < messages.size(); ++i)
    mails.push_back({messages[i], static_cast<int>(i) + 1, i < marks.size() ? marks[i] : M::None});
  RewriteRequest request =
      box.WriteMailfile("INBOX", "INBOX.IDX", mails, action, SourceType::Fuzzy);
  request.split = SplitType::Mbox;
  request.postmarkDate = kDate;
  return request;
}

// The messages with these numbers (1-based), in order.
std::string Picked(const std::vector<std::string>& messages, const std::vector<int>& numbers) {
  std::string text;
  for (int n : numbers) text += messages[static_cast<size_t>(n - 1)];
  return text;
}

// The records a rewrite gives the messages kept, each at its new place.
std::string RecordsOf(const std::vector<std::string>& messages, const std::vector<int>& numbers,
                      const std::vector<ItemMark>& marks, int64_t base = 0, int firstNumber = 1) {
  std::string records;
  int64_t position = base + 1;
  int number = firstNumber;
  for (int n : numbers) {
    const ItemMark mark =
        static_cast<size_t>(n - 1) < marks.size() ? marks[static_cast<size_t>(n - 1)] : M::None;
    records += Record(position, std::string(MarkCode(mark)), number++, n);
    position += static_cast<int64_t>(messages[static_cast<size_t>(n - 1)].size());
  }
  return records;
}

TEST(RewriteMbox, TheFourRewritesKeepEveryKeptMessageByteForByte) {
  struct Case {
    const char* key;
    ListAction action;
    std::vector<int> kept;
  };
  // Marked none, delete, keep, replied, delete, none, keep, none, delete.
  const std::vector<ItemMark> marks = {M::None, M::Delete, M::Keep, M::Replied, M::Delete,
                                       M::None, M::Keep,   M::None, M::Delete};
  const Case cases[] = {{"F5", ListAction::DropDeletedAndReload, {1, 3, 4, 6, 7, 8}},
                        {"F3", ListAction::DropDeletedAndLeave, {1, 3, 4, 6, 7, 8}},
                        {"F9", ListAction::OnlyKeptAndReload, {3, 7}},
                        {"F7", ListAction::OnlyKeptAndLeave, {3, 7}}};
  for (const char* end : {"\n", "\r\n"}) {
    const std::vector<std::string> messages = MboxMessages(end);
    for (const Case& c : cases) {
      RewriteBox box;
      const RewriteResult result = box.Run(WriteMbox(box, messages, marks, c.action));
      ASSERT_EQ(result.outcome, RewriteOutcome::Done) << result.message;
      const std::string text = Picked(messages, c.kept);
      EXPECT_EQ(box.tree.ReadFile("INBOX"), text) << c.key;
      EXPECT_EQ(box.tree.ReadFile("INBOX.IDX"),
                Header("* " + std::to_string(text.size() + 1) + " Digest/Mails in File C:\\INBOX") +
                    RecordsOf(messages, c.kept, marks))
          << c.key;
    }
  }
}

// A News/Mail item joined into an mbox gets a postmark from its From: and Date: lines (the
// time of the join without one), its lines that would read as postmarks are quoted, its "."
// line goes, and an empty line ends it; the target's own messages stay as they were.
TEST(RewriteMbox, ItemsJoinedIntoAnMboxBecomeMboxMessages) {
  RewriteBox box;
  const std::string own = MboxMessage(20, testing::MboxKind::Plain, "\r\n");
  box.tree.WriteFile("T.MBX", own);
  std::string dated = NewsMail(2);
  dated.insert(dated.find("\r\n\r\n"), "\r\nDate: Tue, 3 Mar 2026 12:00:00 +0000");
  std::string quoted = NewsMail(3);
  quoted.insert(quoted.find("body"), "From here on\r\n>From there\r\n");
  const std::vector<TestMail> mails = {{NewsMail(1), 1, M::None},
                                       {dated, 2, M::None},
                                       {quoted, 3, M::None},
                                       {NewsMail(4), 4, M::Delete}};
  RewriteRequest request = box.WriteMailfile("M.TXT", "M.T_X", mails, ListAction::JoinAndLeave);
  request.joinTarget = "C:\\T.MBX";
  request.postmarkDate = kDate;
  const RewriteResult result = box.Run(request);
  ASSERT_EQ(result.outcome, RewriteOutcome::Done) << result.message;

  auto withoutDot = [](std::string text) { return text.substr(0, text.size() - 3); };
  std::string body3 = withoutDot(quoted);
  body3.replace(body3.find("From here"), 4, ">From");  // ">From there" stays as it is
  const std::vector<std::string> joined = {
      "From sender1@example.org " + std::string(kDate) + "\r\n" + withoutDot(NewsMail(1)) + "\r\n",
      "From sender2@example.org Tue Mar  3 12:00:00 2026\r\n" + withoutDot(dated) + "\r\n",
      "From sender3@example.org " + std::string(kDate) + "\r\n" + body3 + "\r\n"};
  EXPECT_EQ(box.tree.ReadFile("T.MBX"), own + Joined(joined));
  const std::string index = box.tree.ReadFile("T.M_X");
  ASSERT_EQ(IndexRecordCount(static_cast<int64_t>(index.size())), 4);
  EXPECT_TRUE(index.starts_with("* " + std::to_string((own + Joined(joined)).size() + 1) +
                                " Digest/Mails in File C:\\T.MBX"));
  int64_t position = static_cast<int64_t>(own.size()) + 1;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(RecordPosition(std::string_view(index).substr(RecordOffset(i + 2), 80)), position);
    position += static_cast<int64_t>(joined[static_cast<size_t>(i)].size());
  }
}

// Messages extracted from an mbox into a new target make an mbox of them, byte for byte; the
// last message of the source, without an empty line after it, gets one there. An mbox target
// whose last line is not empty gets the empty line a postmark must follow.
TEST(RewriteMbox, MboxMessagesJoinedIntoAnMboxKeepTheirBytes) {
  const std::vector<std::string> messages = {MboxMessage(1), MboxMessage(2),
                                             "From sender3@example.org Wed Mar  4 10:00:00 "
                                             "2026\nSubject: last\n\nno empty line after"};
  const std::vector<ItemMark> marks = {M::Keep, M::None, M::Keep};
  for (const std::string& before :
       {std::string(), std::string("From a@b Mon Jan  1 00:00:00 2024\nSubject: x\n\nbody")}) {
    RewriteBox box;
    if (!before.empty()) box.tree.WriteFile("T.MBX", before);
    RewriteRequest request = WriteMbox(box, messages, marks, ListAction::ExtractKeptAndReload);
    request.joinTarget = "C:\\T.MBX";
    const RewriteResult result = box.Run(request);
    ASSERT_EQ(result.outcome, RewriteOutcome::Done) << result.message;
    const std::string lead = before.empty() ? "" : "\n\n";
    EXPECT_EQ(box.tree.ReadFile("T.MBX"), before + lead + messages[0] + messages[2] + "\n\n");
    EXPECT_EQ(box.tree.ReadFile("INBOX"), messages[1]);
    EXPECT_TRUE(box.tree.ReadFile("T.M_X").starts_with(
        "* " + std::to_string(box.tree.ReadFile("T.MBX").size() + 1) +
        " Digest/Mails in File C:\\T.MBX"));
  }
}

// A News/Mail folder that receives mbox messages stays one: each gets its "." line.
TEST(RewriteMbox, MboxMessagesJoinedIntoANewsMailFolderGetADotLine) {
  RewriteBox box;
  box.WriteMailfile("T.TXT", "T.T_X", {{NewsMail(11), 11, M::None}, {NewsMail(12), 12, M::None}},
                    ListAction::None);
  const std::string own = box.tree.ReadFile("T.TXT");
  const std::vector<std::string> messages = MboxMessages("\r\n");
  RewriteRequest request =
      WriteMbox(box, messages, {M::Keep, M::None, M::Keep}, ListAction::ExtractKeptAndReload);
  request.joinTarget = "C:\\T.TXT";
  ASSERT_EQ(box.Run(request).outcome, RewriteOutcome::Done);
  EXPECT_EQ(box.tree.ReadFile("T.TXT"), own + messages[0] + ".\r\n" + messages[2] + ".\r\n");
  EXPECT_EQ(box.tree.ReadFile("INBOX"), Picked(messages, {2, 4, 5, 6, 7, 8, 9}));
}

// 12,000 messages: the 9,999th item is message 9,999, and the messages after it, which are no
// items, are carried over by the rewrite unchanged, as new mail is.
// An mbox of 12,000 messages indexed as the pass that stopped at the limit leaves it: 9,999
// records, and the header recording the whole file's size; message 2 marked =d=.
struct TwelveThousand {
  std::vector<std::string> messages;
  std::string text;
  RewriteRequest Write(RewriteBox& box, ListAction action) {
    for (int n = 1; n <= 12000; ++n)
      messages.push_back("From s" + std::to_string(n) + "@example.org Wed Mar  4 10:00:00 2026\n" +
                         "Subject: number " + std::to_string(n) + "\n\nbody " + std::to_string(n) +
                         "\n\n");
    std::vector<TestMail> indexed;
    for (int n = 1; n <= kMaxItems; ++n)
      indexed.push_back({messages[static_cast<size_t>(n - 1)], n, n == 2 ? M::Delete : M::None});
    RewriteRequest request =
        box.WriteMailfile("INBOX", "INBOX.IDX", indexed, action, SourceType::Fuzzy);
    request.split = SplitType::Mbox;
    text = Joined(messages);
    box.tree.WriteFile("INBOX", text);
    std::string index = box.tree.ReadFile("INBOX.IDX");
    index.replace(0, 80,
                  Header("* " + std::to_string(text.size()) + " Digest/Mails in File C:\\INBOX")
                      .substr(0, 80));
    box.tree.WriteFile("INBOX.IDX", index);
    return request;
  }
};

TEST(RewriteMbox, MessagesBeyondTheItemLimitAreCarriedOver) {
  RewriteBox box;
  TwelveThousand mbox;
  const RewriteRequest request = mbox.Write(box, ListAction::DropDeletedAndReload);
  const std::vector<std::string>& messages = mbox.messages;
  const std::string& text = mbox.text;

  const RewriteResult result = box.Run(request);
  ASSERT_EQ(result.outcome, RewriteOutcome::Done) << result.message;
  EXPECT_NE(result.message.find("More than 9999 items"), std::string::npos);
  std::string kept = text;
  kept.erase(messages[0].size(), messages[1].size());
  EXPECT_EQ(box.tree.ReadFile("INBOX"), kept);
  const std::string newIndex = box.tree.ReadFile("INBOX.IDX");
  ASSERT_EQ(IndexRecordCount(static_cast<int64_t>(newIndex.size())), kMaxItems);
  // The last record is message 10,000's, where it lies now.
  const int64_t at = static_cast<int64_t>(kept.find("From s10000@")) + 1;
  EXPECT_EQ(RecordPosition(std::string_view(newIndex).substr(RecordOffset(kMaxItems), 80)), at);
}

// F4 joins the items to the target; the messages after item 9,999 stay in the mbox.
TEST(RewriteMbox, JoiningAllLeavesTheMessagesBeyondTheLimitInTheMbox) {
  RewriteBox box;
  TwelveThousand mbox;
  RewriteRequest request = mbox.Write(box, ListAction::JoinAndLeave);
  request.joinTarget = "C:\\T.MBX";
  const RewriteResult result = box.Run(request);
  ASSERT_EQ(result.outcome, RewriteOutcome::Done) << result.message;
  EXPECT_EQ(result.message, "The items after 9999 stay in INBOX");
  const std::vector<std::string>& m = mbox.messages;
  EXPECT_EQ(box.tree.ReadFile("T.MBX"), m[0] + Joined({m.begin() + 2, m.begin() + kMaxItems}));
  EXPECT_EQ(box.tree.ReadFile("INBOX"), Joined({m.begin() + kMaxItems, m.end()}));
}

}  // namespace
}  // namespace tolvar
