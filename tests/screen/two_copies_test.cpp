// Two copies of the program on one Mailfile, driven step by step: what one writes into the
// index is only ever the mark of the very message it was set on, whatever the other did to the
// index meanwhile, and its list and viewer never show another message for an item. Every
// result is checked against the messages the test wrote.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mailfile/index_format.h"
#include "platform/mailbox_lock.h"
#include "platform/write_faults.h"
#include "start/viewer_tool_wiring.h"
#include "support/lock_holder.h"
#include "support/maildir_box.h"
#include "support/mbox_mails.h"
#include "support/unprivileged_user.h"
#include "support/viewer_session.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

using testing::KindName;
using testing::LockHolder;
using testing::LockKind;
using testing::MaildirMessages;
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
  // The bottom row is kept in `told` and `key` answers it.
  void Answer(std::vector<std::string>& told, const std::string& key) {
    Then([this, &told, key] {
      told.push_back(f.Line(25));
      f.console.Type(key);
    });
  }
};

// The messages the test writes: the nine of every kind, and mail that arrives later.
std::string MessageText(int n) {
  const std::vector<std::string> messages = MboxMessages();
  return n <= static_cast<int>(messages.size()) ? messages[static_cast<size_t>(n) - 1]
                                                : MboxMessage(n);
}

std::vector<std::string> Texts(const std::vector<int>& numbers) {
  std::vector<std::string> texts;
  for (int n : numbers) texts.push_back(MessageText(n));
  return texts;
}

std::vector<int> Numbers(int first, int last) {
  std::vector<int> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

// The mark code of each message's record, by the message's place in `texts`, the mailbox as
// the test wrote it: the record of a message is the one whose position is where it begins. A
// record at no message's start is kept under a negative number.
std::map<int, std::string> CodesOfMessages(const std::string& index,
                                           const std::vector<std::string>& texts) {
  std::map<int64_t, int> messageAt;
  int64_t position = 1;
  for (size_t i = 0; i < texts.size(); ++i) {
    messageAt[position] = static_cast<int>(i);
    position += static_cast<int64_t>(texts[i].size());
  }
  std::map<int, std::string> codes;
  for (int record = 1; RecordOffset(record + 1) <= static_cast<int64_t>(index.size()); ++record) {
    const std::string lineA = index.substr(static_cast<size_t>(RecordOffset(record)), 80);
    const auto found = messageAt.find(std::stoll(lineA.substr(0, 8)));
    codes[found == messageAt.end() ? -record : found->second] = lineA.substr(9, 3);
  }
  return codes;
}

// Every one of `count` messages has its record, and only the one at `marked` the code "-d-".
std::map<int, std::string> OnlyMarked(size_t count, int marked) {
  std::map<int, std::string> codes;
  for (int i = 0; i < static_cast<int>(count); ++i) codes[i] = i == marked ? "-d-" : "-.-";
  return codes;
}

// The subject a message's row shows, as the test wrote it.
std::string SubjectOf(const std::string& text) {
  const size_t at = text.find("\nSubject: ");
  if (at == std::string::npos) return {};
  const size_t from = at + 10;
  return text.substr(from, std::min<size_t>(text.find('\n', from) - from, 34));
}

// The subjects of the item list's rows, from the first one.
std::vector<std::string> ListedSubjects(const Copy& copy, int rows) {
  std::vector<std::string> subjects;
  for (int row = 4; row < 4 + rows; ++row)
    subjects.emplace_back(TrimRight(copy.f.Text(row, 40, 34)));
  return subjects;
}

std::vector<std::string> SubjectsOf(const std::vector<std::string>& texts) {
  std::vector<std::string> subjects;
  for (const std::string& text : texts) subjects.push_back(SubjectOf(text));
  return subjects;
}

const std::string kChanged = " C:\\INBOX.IDX changed by another program: read anew  [any key]";
const std::string kOneMarkPut = " Marks set here: 1 on their messages  [any key]";
// What copy B types to rewrite the mailbox without message 2, and to leave it.
const std::string kDropSecond = "<F6><Down><Del><F5>y<Esc>";

struct OtherCopy {
  const char* what;
  std::string keys;  // from the opening of the mailbox that grew to its leaving
  std::vector<int> afterwards;
};

// Copy A marks message 6 (on the list, or in the viewer); mail arrives; copy B opens the
// mailbox, and updates, rebuilds or rewrites the index; A leaves. Its flush finds the index
// changed, says so, reads the mailbox anew and writes the mark into the record of message 6
// where that is now, and into no other.
TEST(TwoCopies, AMarkLandsOnItsMessageWhateverTheOtherCopyDidToTheIndex) {
  const std::vector<OtherCopy> others = {
      {"rewrites it without message 2", "xy" + kDropSecond, {1, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"extends it by the mail that arrived", "xy<Esc>", Numbers(1, 10)},
      {"rebuilds it", "x*<Esc>", Numbers(1, 10)},
  };
  const std::vector<std::string> marking = {"<F6>" + Repeat("<Down>", 5) + "<Del><Esc>",
                                            Repeat("<Right>", 5) + "<Del>"};
  for (const OtherCopy& other : others) {
    for (const std::string& marks : marking) {
      SCOPED_TRACE(std::string(other.what) + ", marked by " + marks);
      Copy a;
      Copy b(SharedDrive{a.f});
      a.f.tree.WriteFile("INBOX", testing::Joined(Texts(Numbers(1, 9))));
      b.Open("INBOX", "<Esc>");  // the mailbox read once before: its index is there
      a.Then([&] {
        a.f.tree.WriteFile("INBOX", testing::Joined(Texts(Numbers(1, 10))));
        b.Open("INBOX", other.keys);
        EXPECT_TRUE(b.left);
        a.f.console.Type("<Esc>");
      });
      std::vector<std::string> told;
      a.Answer(told, "x");
      a.Answer(told, "x");
      a.Open("INBOX", marks);
      EXPECT_TRUE(a.left);
      const std::vector<std::string> texts = Texts(other.afterwards);
      EXPECT_EQ(a.f.tree.ReadFile("INBOX"), testing::Joined(texts));
      const int sixth =
          static_cast<int>(std::find(other.afterwards.begin(), other.afterwards.end(), 6) -
                           other.afterwards.begin());
      EXPECT_EQ(CodesOfMessages(a.f.tree.ReadFile("INBOX.IDX"), texts),
                OnlyMarked(texts.size(), sixth));
      EXPECT_EQ(told, (std::vector<std::string>{kChanged, kOneMarkPut}));
    }
  }
}

// Marks the other copy wrote change no record: A's flush writes its own mark without reading
// anything anew, and leaves B's mark on message 3 as it is.
TEST(TwoCopies, TheOtherCopysMarksStayAndNeedNoReadingAnew) {
  Copy a;
  Copy b(SharedDrive{a.f});
  const std::vector<std::string> texts = Texts(Numbers(1, 9));
  a.f.tree.WriteFile("INBOX", testing::Joined(texts));
  b.Open("INBOX", "<Esc>");
  a.Then([&] {
    b.Open("INBOX", "<Right><Right><Del><Esc>");
    a.f.console.Type("<Esc>");
  });
  a.Open("INBOX", Repeat("<Right>", 5) + "<Del>");
  EXPECT_TRUE(a.left);
  std::map<int, std::string> codes = OnlyMarked(9, 5);
  codes[2] = "-d-";
  EXPECT_EQ(CodesOfMessages(a.f.tree.ReadFile("INBOX.IDX"), texts), codes);
}

// The list's rows are the records of the index the tables follow: while the other copy's
// rewrite changes the index under it, each row still shows its own item's message; opened
// again, the list reads the mailbox anew and shows each message at its new number.
TEST(TwoCopies, TheListNeverShowsAnotherMessagesRowForAnItem) {
  Copy a;
  Copy b(SharedDrive{a.f});
  const std::vector<std::string> before = Texts(Numbers(1, 9));
  const std::vector<std::string> after = Texts({1, 3, 4, 5, 6, 7, 8, 9});
  a.f.tree.WriteFile("INBOX", testing::Joined(before));
  std::vector<std::string> whileOpen, reopened, told;
  a.Then([&] {
    b.Open("INBOX", kDropSecond);
    a.f.console.Type("<Down>");
  });
  a.Then([&] {
    whileOpen = ListedSubjects(a, 9);
    a.f.console.Type("<Esc><F6>");
  });
  a.Answer(told, "x");
  a.Then([&] { reopened = ListedSubjects(a, 9); });
  a.Open("INBOX", "<F6>");
  EXPECT_EQ(whileOpen, SubjectsOf(before));
  EXPECT_EQ(told, std::vector<std::string>{kChanged});
  std::vector<std::string> expected = SubjectsOf(after);
  expected.emplace_back();  // no ninth row
  EXPECT_EQ(reopened, expected);
  EXPECT_EQ(a.f.Line(2), "  8 Mail/News items in File: C:\\INBOX");
}

// A marks message 6 on its list and confirms F5 after B's rewrite dropped message 2: the
// rewrite is refused, since the items are not those confirmed for, the mark goes to message 6
// where that is now, and F5 confirmed again deletes message 6 and no other.
TEST(TwoCopies, ARewriteOfAnIndexThatChangedIsConfirmedAgainAndDeletesTheMarkedMessage) {
  Copy a;
  Copy b(SharedDrive{a.f});
  a.f.tree.WriteFile("INBOX", testing::Joined(Texts(Numbers(1, 9))));
  std::vector<std::string> told;
  a.Then([&] {
    b.Open("INBOX", kDropSecond);
    a.f.console.Type("<F5>y");
  });
  a.Answer(told, "x");
  a.Answer(told, "x");
  a.Answer(told, "x");
  a.Then([&] {
    EXPECT_EQ(a.f.tree.ReadFile("INBOX"), testing::Joined(Texts({1, 3, 4, 5, 6, 7, 8, 9})));
    a.f.console.Type("<F5>y<Esc>");
  });
  a.Open("INBOX", "<F6>" + Repeat("<Down>", 5) + "<Del>");
  EXPECT_TRUE(a.left);
  EXPECT_EQ(told,
            (std::vector<std::string>{kChanged, kOneMarkPut,
                                      " The items were read anew: nothing rewritten  [any key]"}));
  EXPECT_EQ(a.f.tree.ReadFile("INBOX"), testing::Joined(Texts({1, 3, 4, 5, 7, 8, 9})));
}

// A's viewer shows message 4 when B's rewrite drops message 2. The next item A asks for is
// message 5, shown under its new number 4: never the message that its old number points to.
TEST(TwoCopies, TheViewerShowsTheMessageAskedForAtItsNewNumber) {
  Copy a;
  Copy b(SharedDrive{a.f});
  a.f.tree.WriteFile("INBOX", testing::Joined(Texts(Numbers(1, 9))));
  std::vector<std::string> told;
  a.Then([&] {
    b.Open("INBOX", kDropSecond);
    a.f.console.Type("<Right>");
  });
  a.Answer(told, "x");
  a.Open("INBOX", Repeat("<Right>", 3));
  EXPECT_EQ(told, std::vector<std::string>{kChanged});
  EXPECT_EQ(a.f.Text(25, 1, 15), " Msg.# 4  of 8 ");
  EXPECT_EQ(a.f.Line(4), "Subject: " + SubjectOf(MessageText(5)));
}

// Two messages of one record (the same header lines and line count): their first bytes tell
// them apart, unless they are the same bytes; then the mark is told lost rather than given to
// the other message.
TEST(TwoCopies, AMarkOnOneOfTwoMessagesOfOneRecordGoesToItOrIsToldLost) {
  std::string twin = MessageText(1);
  twin.replace(twin.find("message 1."), 10, "message X.");
  struct Case {
    const char* what;
    std::string second;  // after message 1, and marked
    std::string told;
    std::map<int, std::string> codes;  // of the messages left: the second, 2 and 3
  };
  const std::vector<Case> cases = {
      {"other bytes", twin, kOneMarkPut, OnlyMarked(3, 0)},
      {"the same bytes", MessageText(1),
       " Marks set here: 0 on their messages, 1 lost (not found)  [any key]", OnlyMarked(3, -1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Copy a;
    Copy b(SharedDrive{a.f});
    a.f.tree.WriteFile("INBOX", MessageText(1) + c.second + MessageText(2) + MessageText(3));
    a.Then([&] {
      b.Open("INBOX", "<F6><Del><F5>y<Esc>");
      a.f.console.Type("<Esc>");
    });
    std::vector<std::string> told;
    a.Answer(told, "x");
    a.Answer(told, "x");
    a.Open("INBOX", "<Right><Del>");
    EXPECT_TRUE(a.left);
    const std::vector<std::string> left = {c.second, MessageText(2), MessageText(3)};
    EXPECT_EQ(a.f.tree.ReadFile("INBOX"), testing::Joined(left));
    EXPECT_EQ(CodesOfMessages(a.f.tree.ReadFile("INBOX.IDX"), left), c.codes);
    EXPECT_EQ(told, (std::vector<std::string>{kChanged, c.told}));
  }
}

// The write into the index read anew fails: the user is asked, stays, and the next leave writes
// the mark into its message's record.
TEST(TwoCopies, AMarkWhoseWriteFailsAfterTheReadingAnewWaitsForTheNextLeave) {
  Copy a;
  Copy b(SharedDrive{a.f});
  const std::vector<std::string> after = Texts({1, 3, 4, 5, 6, 7, 8, 9});
  a.f.tree.WriteFile("INBOX", testing::Joined(Texts(Numbers(1, 9))));
  auto faults = std::make_shared<WriteFaults>();
  a.Then([&] {
    b.Open("INBOX", kDropSecond);
    a.f.files->InjectFaults(faults);
    faults->FailAt(WriteFaults::Call::Write, 1);
    a.f.console.Type("<Esc>");
  });
  std::vector<std::string> told;
  a.Answer(told, "x");
  a.Answer(told, "x");
  a.Then([&] {
    told.push_back(a.f.Line(25));
    EXPECT_EQ(CodesOfMessages(a.f.tree.ReadFile("INBOX.IDX"), after), OnlyMarked(8, -1));
    faults->Heal();
    a.f.console.Type("n<Esc>");
  });
  a.Open("INBOX", Repeat("<Right>", 5) + "<Del>");
  EXPECT_TRUE(a.left);
  EXPECT_EQ(told, (std::vector<std::string>{
                      kChanged, kOneMarkPut,
                      " Marks NOT saved in C:\\INBOX.IDX ! Leave without them:[y] Stay:[other]"}));
  EXPECT_EQ(CodesOfMessages(a.f.tree.ReadFile("INBOX.IDX"), after), OnlyMarked(8, 4));
}

// A's index could not be written (the disk was full); B indexes the mailbox and rewrites it
// meanwhile. A's leave never puts its index over B's: it reads B's, and writes its mark there.
TEST(TwoCopies, AnIndexThatCouldNotBeWrittenNeverReplacesTheOneTheOtherCopyWrote) {
  Copy a;
  Copy b(SharedDrive{a.f});
  const std::vector<std::string> after = Texts({1, 3, 4, 5, 6, 7, 8, 9});
  a.f.tree.WriteFile("INBOX", testing::Joined(Texts(Numbers(1, 9))));
  auto faults = std::make_shared<WriteFaults>();
  a.f.files->InjectFaults(faults);
  faults->FailAt(WriteFaults::Call::Sync, 1, WriteFaults::kEveryLater);
  std::vector<std::string> told;
  a.Answer(told, "x" + Repeat("<Right>", 5) + "<Del>");
  a.Then([&] {
    faults->Heal();
    b.Open("INBOX", kDropSecond);
    a.f.console.Type("<Esc>");
  });
  a.Answer(told, "x");
  a.Answer(told, "x");
  a.Open("INBOX", "");
  EXPECT_TRUE(a.left);
  EXPECT_EQ(told, (std::vector<std::string>{
                      " IndexFile: C:\\INBOX.IDX not written ! (Disk full?) [any key]", kChanged,
                      kOneMarkPut}));
  EXPECT_EQ(a.f.tree.ReadFile("INBOX"), testing::Joined(after));
  EXPECT_EQ(CodesOfMessages(a.f.tree.ReadFile("INBOX.IDX"), after), OnlyMarked(8, 4));
}

// A's marks on messages 4, 6 and 7 go into B's rewritten index in two writes and a sync. Each
// made to fail, or to kill A, in turn: every record holds its own message's mark or none, never
// another's; after a failure the next leave writes them all.
TEST(TwoCopies, AFlushIntoTheIndexReadAnewStoppedAnywhereMarksNoOtherMessage) {
  const std::vector<std::string> after = Texts({1, 3, 4, 5, 6, 7, 8, 9});
  std::map<int, std::string> marked = OnlyMarked(8, 2);
  marked[4] = marked[5] = "-d-";
  // Each record holds its message's mark, or none.
  const auto expectOwnMarksOnly = [&](const std::map<int, std::string>& codes,
                                      const std::string& what) {
    ASSERT_EQ(codes.size(), marked.size()) << what;
    for (const auto& [message, code] : codes)
      EXPECT_TRUE(marked.count(message) && (code == "-.-" || code == marked.at(message)))
          << what << ": message " << message << " " << code;
  };
  for (const WriteFaults::Call call : {WriteFaults::Call::Write, WriteFaults::Call::Sync}) {
    for (int n = 1; n <= 3; ++n) {
      for (const bool kill : {false, true}) {
        const std::string what = std::string(call == WriteFaults::Call::Write ? "write" : "sync") +
                                 " #" + std::to_string(n) + (kill ? " killed" : " failed");
        Copy a;
        Copy b(SharedDrive{a.f});
        a.f.tree.WriteFile("INBOX", testing::Joined(Texts(Numbers(1, 9))));
        b.Open("INBOX", "<Esc>");
        auto faults = std::make_shared<WriteFaults>();
        kill ? faults->StopAt(call, n) : faults->FailAt(call, n);
        a.f.files->InjectFaults(faults);
        a.Then([&] {
          b.Open("INBOX", kDropSecond);
          a.f.console.Type("<Esc>xx");
        });
        a.Then([&] {  // asked whether to leave without the marks
          expectOwnMarksOnly(CodesOfMessages(a.f.tree.ReadFile("INBOX.IDX"), after), what);
          faults->Heal();
          a.f.console.Type("n<Esc>");
        });
        const std::string keys =
            "<F6>" + Repeat("<Down>", 3) + "<Del><Down><Down><Del><Down><Del><Esc>";
        if (!kill) {
          a.Open("INBOX", keys);
          EXPECT_TRUE(a.left) << what;
          EXPECT_EQ(CodesOfMessages(a.f.tree.ReadFile("INBOX.IDX"), after), marked) << what;
          continue;
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
          a.Open("INBOX", keys);
          _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Two writes (item 3, then items 5 and 6 in one) and one sync: the later ones are none.
        const int calls = call == WriteFaults::Call::Write ? 2 : 1;
        EXPECT_EQ(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, n <= calls) << what;
        expectOwnMarksOnly(CodesOfMessages(a.f.tree.ReadFile("INBOX.IDX"), after), what);
      }
    }
  }
}

// Another program holds the mailbox's dot-lock, or an fcntl or flock lock on it: a flush is
// refused and says so, the marks stay in the program, and the next flush, once the lock is gone,
// writes them.
TEST(TwoCopies, AFlushUnderAnotherProgramsLockIsRefusedAndTheNextOneWrites) {
  struct Flush {
    const char* what;
    std::string keys;  // up to the refusal
    std::string refusal;
    std::string again;  // the keys that answer it and flush once more, to the leaving
  };
  const std::vector<Flush> flushes = {
      {"F2 on the list", "<F6><Down><Del><F2>",
       " C:\\INBOX is locked by another program: marks NOT saved  [any key]", "x<F2><Esc><Esc>"},
      {"leaving", "<Right><Del><Esc>",
       " Marks NOT saved: C:\\INBOX locked ! Leave without them:[y] Stay:[other]", "n<Esc>"},
  };
  const std::vector<std::string> texts = Texts(Numbers(1, 9));
  for (const LockKind kind : {LockKind::DotLock, LockKind::Fcntl, LockKind::Ofd, LockKind::Flock}) {
    for (const Flush& flush : flushes) {
      SCOPED_TRACE(std::string(KindName(kind)) + ", " + flush.what);
      Copy a;
      a.f.tree.WriteFile("INBOX", testing::Joined(texts));
      a.Open("INBOX", "<Esc>");
      LockHolder holder(kind, a.f.tree.Path("INBOX"));
      std::string refusal;
      a.Then([&] {
        refusal = a.f.Line(25);
        EXPECT_EQ(CodesOfMessages(a.f.tree.ReadFile("INBOX.IDX"), texts), OnlyMarked(9, -1));
        holder.Release();
        a.f.console.Type(flush.again);
      });
      a.Open("INBOX", flush.keys);
      EXPECT_TRUE(a.left);
      EXPECT_EQ(refusal, flush.refusal);
      EXPECT_EQ(CodesOfMessages(a.f.tree.ReadFile("INBOX.IDX"), texts), OnlyMarked(9, 1));
    }
  }
}

// A mailbox this program may not write, nor rewrite then, still has its marks written, under
// its dot-lock alone.
TEST(TwoCopies, AMailboxThatMayNotBeWrittenHasItsMarksWrittenUnderItsDotLock) {
  Copy a;
  const std::vector<std::string> texts = Texts(Numbers(1, 9));
  a.f.tree.WriteFile("INBOX", testing::Joined(texts));
  a.Open("INBOX", "<Esc>");
  ASSERT_EQ(chmod(a.f.tree.Path("INBOX").c_str(), 0444), 0);
  testing::AsUnprivilegedUser(a.f.tree, [&] {
    a.Open("INBOX", "<Right><Del><Esc>");
    EXPECT_TRUE(a.left);
  });
  EXPECT_EQ(CodesOfMessages(a.f.tree.ReadFile("INBOX.IDX"), texts), OnlyMarked(9, 1));
  EXPECT_FALSE(a.f.tree.Exists("INBOX.lock"));
}

// On a Maildir the other copy's opening writes the index anew when it finds a message delivered
// meanwhile (here one delivered before the others, which comes first), and its rewrite drops a
// message's record: A's mark goes into the record of its message, found by its unique name.
TEST(TwoCopies, OnAMaildirTheMarkFollowsItsMessage) {
  const testing::MaildirMessage early = {"new/1700000050.M50P4242.mail.example.org",
                                         testing::MaildirText(0, "delivered early"),
                                         "delivered early"};
  struct Case {
    const char* what;
    bool delivered;  // the early message arrives before B opens the Maildir
    std::string keys;
    std::vector<std::string> afterwards;  // the message files, in delivery order
  };
  std::vector<std::string> files;
  for (const testing::MaildirMessage& message : MaildirMessages()) files.push_back(message.file);
  const std::vector<Case> cases = {
      {"finds a message delivered before the others",
       true,
       "<Esc>",
       {early.file, files[0], files[1], files[2], files[3], files[4]}},
      {"rewrites it without message 2",
       false,
       "<Right><Del><F6><F5>y<Esc>",
       {files[0], files[2], files[3], files[4]}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Copy a;
    Copy b(SharedDrive{a.f});
    testing::WriteMaildir(a.f.tree, "Mail");
    a.Then([&] {
      if (c.delivered) a.f.tree.WriteFile("Mail/" + early.file, early.text);
      b.OpenMaildir("Mail", c.keys);
      a.f.console.Type("<Esc>");
    });
    std::vector<std::string> told;
    a.Answer(told, "x");
    a.Answer(told, "x");
    a.OpenMaildir("Mail", "<F6>" + Repeat("<Down>", 3) + "<Del><Esc>");
    EXPECT_TRUE(a.left);
    EXPECT_EQ(told, (std::vector<std::string>{
                        " C:\\Mail\\TOLVAR.IDX changed by another program: read anew  [any key]",
                        kOneMarkPut}));
    // Each record's code, by the unique name the line after the records gives it.
    const std::string index = a.f.tree.ReadFile("Mail/TOLVAR.IDX");
    const int records = static_cast<int>(c.afterwards.size());
    std::map<std::string, std::string> codes, expected;
    size_t name = static_cast<size_t>(IndexLength(records));
    for (int record = 1; record <= records; ++record) {
      const size_t end = index.find("\r\n", name);
      codes[index.substr(name, end - name)] =
          index.substr(static_cast<size_t>(MarkCodeOffset(record)), 3);
      name = end + 2;
    }
    for (const std::string& file : c.afterwards) {
      const std::string leaf = file.substr(4);
      expected[leaf.substr(0, leaf.find(":2,"))] = file == files[3] ? "-d-" : "-.-";
    }
    EXPECT_EQ(codes, expected);
  }
}

}  // namespace
}  // namespace tolvar
