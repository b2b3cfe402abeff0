// Two copies of the program on one Mailfile, driven step by step: what one writes into the
// index is only ever the mark of the very message it was set on, whatever the other did to the
// index meanwhile, and its list and viewer never show another message for an item.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "mailfile/index_format.h"
#include "start/viewer_tools.h"
#include "support/mbox_mails.h"
#include "support/viewer_session.h"

namespace tolvar {
namespace {

using testing::MboxMessage;
using testing::MboxMessages;
using testing::Repeat;
using testing::SharedDrive;
using testing::Viewed;

// A copy of the program with the tools it gives the viewer, reading mbox files as Mail/fuzzy.
struct Copy : Viewed {
  Copy() { Prepare(); }
  // A second copy, on the drive of the first.
  explicit Copy(SharedDrive shared) : Viewed(shared) { Prepare(); }
  void Prepare() {
    tools = BuiltViewerTools();
    s().SetSourceType(SourceType::Fuzzy);
  }
  // `step` runs once the keys typed so far are used up.
  void Then(std::function<void()> step) { f.console.WhenKeysRunOut(std::move(step)); }
};

// The messages the test writes: the nine of every kind, and mail that arrives later.
std::string MessageText(int n) {
  const std::vector<std::string> messages = MboxMessages();
  return n <= static_cast<int>(messages.size()) ? messages[static_cast<size_t>(n) - 1]
                                                : MboxMessage(n);
}

std::string Mailbox(const std::vector<int>& numbers) {
  std::string text;
  for (int n : numbers) text += MessageText(n);
  return text;
}

std::vector<int> Numbers(int first, int last) {
  std::vector<int> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

// The mark code of each message's record, by the message's number: the record of a message
// is the one whose position is where the test wrote the message in the mailbox.
std::map<int, std::string> CodesOfMessages(const std::string& index,
                                           const std::vector<int>& numbers) {
  std::map<int64_t, int> messageAt;
  int64_t position = 1;
  for (int n : numbers) {
    messageAt[position] = n;
    position += static_cast<int64_t>(MessageText(n).size());
  }
  std::map<int, std::string> codes;
  for (int record = 1; RecordOffset(record + 1) <= static_cast<int64_t>(index.size()); ++record) {
    const std::string lineA = index.substr(static_cast<size_t>(RecordOffset(record)), 80);
    const auto found = messageAt.find(std::stoll(lineA.substr(0, 8)));
    codes[found == messageAt.end() ? -record : found->second] = lineA.substr(9, 3);
  }
  return codes;
}

// Every message has its record, and only `marked` the code "-d-".
std::map<int, std::string> OnlyMarked(const std::vector<int>& numbers, int marked) {
  std::map<int, std::string> codes;
  for (int n : numbers) codes[n] = n == marked ? "-d-" : "-.-";
  return codes;
}

struct OtherCopy {
  const char* what;
  std::string keys;  // from the opening of the mailbox that grew, to its leaving
  std::vector<int> afterwards;
};

const std::vector<OtherCopy>& OtherCopies() {
  static const std::vector<OtherCopy> copies = {
      {"rewrites it without message 2", "xy<F6><Down><Del><F5>y<Esc>",
       {1, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"extends it by the mail that arrived", "xy<Esc>", Numbers(1, 10)},
      {"rebuilds it", "x*<Esc>", Numbers(1, 10)},
  };
  return copies;
}

// Copy A marks message 6 (on the list, or in the viewer); mail arrives; copy B opens the
// mailbox, and updates, rebuilds or rewrites the index; A leaves. Its flush finds the index
// changed, says so, reads the mailbox anew and writes the mark into the record of message 6
// where that is now, and into no other.
TEST(TwoCopies, AMarkLandsOnItsMessageWhateverTheOtherCopyDidToTheIndex) {
  const std::vector<std::string> marking = {"<F6>" + Repeat("<Down>", 5) + "<Del><Esc>",
                                            Repeat("<Right>", 5) + "<Del>"};
  for (const OtherCopy& other : OtherCopies()) {
    for (const std::string& marks : marking) {
      SCOPED_TRACE(std::string(other.what) + ", marked by " + marks);
      Copy a;
      Copy b(SharedDrive{a.f});
      a.f.tree.WriteFile("INBOX", Mailbox(Numbers(1, 9)));
      b.Open("INBOX", "<Esc>");  // the mailbox read once before: its index is there
      std::vector<std::string> told;
      a.Then([&] {
        a.f.tree.WriteFile("INBOX", Mailbox(Numbers(1, 10)));
        b.Open("INBOX", other.keys);
        EXPECT_TRUE(b.left);
        a.f.console.Type("<Esc>");
      });
      a.Then([&] {
        told.push_back(a.f.Line(25));
        a.f.console.Type("x");
      });
      a.Then([&] {
        told.push_back(a.f.Line(25));
        a.f.console.Type("x");
      });
      a.Open("INBOX", marks);
      EXPECT_TRUE(a.left);
      EXPECT_EQ(a.f.tree.ReadFile("INBOX"), Mailbox(other.afterwards));
      EXPECT_EQ(CodesOfMessages(a.f.tree.ReadFile("INBOX.IDX"), other.afterwards),
                OnlyMarked(other.afterwards, 6));
      EXPECT_EQ(told, (std::vector<std::string>{
                          " C:\\INBOX.IDX changed by another program: read anew  [any key]",
                          " Marks set here: 1 back on their messages  [any key]"}));
    }
  }
}

}  // namespace
}  // namespace tolvar
