// An mbox as the user meets it: offered as Mail-fuzzy at the format menu, one item a message,
// rewritten from the item list byte for byte, updated as an mbox whatever type is in force,
// and read in full beyond the item limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mailfile/index_format.h"
#include "platform/host_arguments.h"
#include "start/startup.h"
#include "start/viewer_tool_wiring.h"
#include "support/mbox_mails.h"
#include "support/viewer_session.h"

namespace tolvar {
namespace {

using testing::Joined;
using testing::MboxMessage;
using testing::MboxMessages;
using testing::ProgramFixture;

// A Viewed with the tools the program gives the viewer, reading as Mail/fuzzy.
struct MboxViewed : testing::Viewed {
  MboxViewed() {
    tools = BuiltViewerTools();
    s().SetSourceType(SourceType::Fuzzy);
  }
};

std::string IndexHeaderOf(const ProgramFixture& f, const std::string& index) {
  return f.tree.ReadFile(index).substr(0, 80);
}

// The program run with a command line, to the end of the keys.
void Start(ProgramFixture& f, const std::string& source, const std::string& keys) {
  f.console.Type(keys);
  EXPECT_THROW(RunTolvar(*f.program, {source}, ""), KeyScriptEnded);
}

TEST(Mbox, TheFormatMenuOffersMailFuzzyForAFileThatBeginsWithAPostmark) {
  ProgramFixture f;
  f.tree.WriteFile("INBOX", Joined(MboxMessages()));
  Start(f, "C:\\INBOX", "");
  EXPECT_EQ(f.Line(25),
            " Format: Mail-fuzzy,-Digest  Ok:[any key]   Toggle:[SPace]   Select new: [ESC]");
  // Accepted, it is read as an mbox: one item a message.
  ProgramFixture g;
  g.tree.WriteFile("INBOX", Joined(MboxMessages()));
  Start(g, "C:\\INBOX", "o");
  EXPECT_EQ(g.program->state.ItemCount, static_cast<int>(MboxMessages().size()));
  EXPECT_EQ(g.program->state.MailfileSplit, SplitType::Mbox);
  EXPECT_TRUE(IndexHeaderOf(g, "INBOX.IDX")
                  .starts_with("* " + std::to_string(Joined(MboxMessages()).size()) +
                               " Digest/Mails in File C:\\INBOX "));

  // A file without a postmark is offered the type in force, and the user may still toggle.
  ProgramFixture h;
  h.tree.WriteFile("NEWS.TXT", testing::Mails(2));
  Start(h, "C:\\NEWS.TXT", "");
  EXPECT_EQ(h.Line(25),
            " Format: Mail/News (Folder)  Ok:[any key]   Toggle:[SPace]   Select new: [ESC]");
  ProgramFixture k;
  k.tree.WriteFile("INBOX", Joined(MboxMessages()));
  Start(k, "C:\\INBOX", " xxx");
  EXPECT_EQ(k.Line(25),
            " Source file: Mail/News format - [ENTER] to read, other key to toggle mode");
}

// Del on a message and F5: the Mailfile holds every other message byte for byte, with no "."
// line, and is read again as an mbox.
TEST(Mbox, DeletingAMessageAndRewritingKeepsTheOthersByteForByte) {
  for (const char* end : {"\n", "\r\n"}) {
    MboxViewed v;
    const std::vector<std::string> messages = MboxMessages(end);
    v.f.tree.WriteFile("INBOX", Joined(messages));
    v.Open("INBOX", "<Right><Del><F6><F5>y");
    std::vector<std::string> kept = messages;
    kept.erase(kept.begin() + 1);
    EXPECT_EQ(v.f.tree.ReadFile("INBOX"), Joined(kept)) << end;
    EXPECT_EQ(v.s().ItemCount, static_cast<int>(kept.size()));
    EXPECT_EQ(IndexRecordCount(static_cast<int64_t>(v.f.tree.ReadFile("INBOX.IDX").size())),
              static_cast<int64_t>(kept.size()));
  }
}

// Indexed as an mbox and opened again while News/Mail is in force: the update reads the new
// mail as an mbox, so the new message is an item of its own, and the index stays an mbox's.
TEST(Mbox, AnUpdateReadsNewMailAsTheIndexWasBuilt) {
  MboxViewed v;
  const std::vector<std::string> messages = MboxMessages();
  v.f.tree.WriteFile("INBOX", Joined(messages));
  v.Open("INBOX", "<Esc>");
  const std::string arrived = MboxMessage(10) + MboxMessage(11, testing::MboxKind::Forward);
  v.f.tree.WriteFile("INBOX", Joined(messages) + arrived);
  v.s().SetSourceType(SourceType::NewsMail);
  v.Open("INBOX", " y");
  EXPECT_EQ(v.s().ItemCount, static_cast<int>(messages.size()) + 2);
  EXPECT_EQ(v.s().ItemOffset[messages.size() + 1],
            static_cast<int64_t>(Joined(messages).size()) + 1);
  EXPECT_TRUE(IndexHeaderOf(v.f, "INBOX.IDX").find(" Digest/Mails in File") != std::string::npos);

  // Deleting the last item deletes that message alone.
  v.Open("INBOX", "<F6>11<Enter><Del><F6><F5>y");
  EXPECT_EQ(v.f.tree.ReadFile("INBOX"), Joined(messages) + MboxMessage(10));
}

// 12,000 messages: item 9,999 is message 9,999; the user is told of the rest at each opening;
// deleting item 9,999 and rewriting removes that message and keeps the 2,001 after it.
TEST(Mbox, AMailboxBeyondTheItemLimitKeepsEveryMessageItDoesNotList) {
  constexpr int kMessages = 12000;
  std::vector<std::string> messages;
  for (int n = 1; n <= kMessages; ++n)
    messages.push_back("From s@example.org Wed Mar  4 10:00:00 2026\nSubject: number " +
                       std::to_string(n) + "\n\nbody " + std::to_string(n) + "\n\n");
  MboxViewed v;
  v.f.tree.WriteFile("BIG", Joined(messages));
  const std::string told = " More than 9999 items: the items after 9999 are not listed  [any key]";
  v.Open("BIG", "");
  EXPECT_EQ(v.f.Line(25), told);
  v.Open("BIG", "x<F6>9999<Enter><F6>");
  EXPECT_EQ(v.f.Text(4, 1, 4), "9999");
  EXPECT_EQ(v.f.Text(4, 40, 12), "number 9999 ");
  v.Open("BIG", "x<F6>9999<Enter>");
  EXPECT_EQ(v.s().ItemLines, 5);  // the postmark, the header line, the body and two empty lines
  EXPECT_EQ(v.f.Line(25).substr(0, 23), " Msg.# 9999  of 9999  T");

  // The rewrite tells of the items it carried over without listing them.
  v.Open("BIG", "x<F6>9999<Enter><Del><F6><F5>y");
  EXPECT_TRUE(
      v.f.Line(25).starts_with(" More than 9999 items: the items after 9999 are not listed"));
  std::vector<std::string> kept = messages;
  kept.erase(kept.begin() + (kMaxItems - 1));
  EXPECT_EQ(v.f.tree.ReadFile("BIG"), Joined(kept));

  // Opened again, with new mail, and updated: the update reads on after all of them, and item
  // 9,999 is still one message, now message 10,000.
  MboxViewed w;
  w.f.tree.WriteFile("BIG", Joined(kept) + MboxMessage(1));
  w.f.tree.WriteFile("BIG.IDX", v.f.tree.ReadFile("BIG.IDX"));
  w.Open("BIG", " y");
  EXPECT_EQ(w.f.Line(25), told);
  w.Open("BIG", "x<F6>9999<Enter>");
  EXPECT_EQ(w.f.Line(2), "Subject: number 10000");
  EXPECT_EQ(w.s().ItemLines, 5);
}

}  // namespace
}  // namespace tolvar
