// The rewrites of a Maildir, each checked against the test's own list of its message files:
// exactly the files of the items dropped go, every other file stays byte for byte under its
// name, and what a join takes is in the target. Every write, sync, rename and removal of each
// is made to fail in turn, and to kill the process in turn: after the next opening every
// message is exactly once in the Maildir or the target, as a clean run or no run leaves it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "items/list_rewrite.h"
#include "maildir/maildir_index.h"
#include "maildir/maildir_opening.h"
#include "platform/write_faults.h"
#include "program/frame.h"
#include "support/maildir_box.h"
#include "support/program_fixture.h"
#include "support/rewrite_box.h"
#include "text/shown_text.h"

namespace tolvar {
namespace {

using Call = WriteFaults::Call;
using testing::FilesBelow;
using testing::MaildirMessage;
using testing::MaildirMessages;
using testing::WriteMaildir;
using Snapshot = std::map<std::string, std::string>;

using M = ItemMark;

constexpr Call kCalls[] = {Call::Write, Call::Sync, Call::Rename, Call::Remove};

struct Scenario {
  const char* name;
  ListAction action;
  AfterRewrite next;            // what the viewer does then
  std::vector<ItemMark> marks;  // of the five messages
  std::vector<size_t> stay;     // the messages left in the Maildir
  std::vector<size_t> joined;   // the messages the target receives, in order
  bool indexedTarget = false;   // the target holds two mails and their index before
};

const Scenario kScenarios[] = {
    {"F5",
     ListAction::DropDeletedAndReload,
     AfterRewrite::ReadAgain,
     {M::None, M::Delete, M::None, M::Keep, M::None},
     {0, 2, 3, 4},
     {}},
    {"F3",
     ListAction::DropDeletedAndLeave,
     AfterRewrite::Leave,
     {M::Delete, M::None, M::None, M::Delete, M::Replied},
     {1, 2, 4},
     {}},
    {"F9",
     ListAction::OnlyKeptAndReload,
     AfterRewrite::ReadAgain,
     {M::Keep, M::None, M::Keep, M::Delete, M::None},
     {0, 2},
     {}},
    {"F7 leaving nothing",
     ListAction::OnlyKeptAndLeave,
     AfterRewrite::Leave,
     {M::None, M::Delete, M::None, M::None, M::Replied},
     {},
     {}},
    {"F4 onto a new target",
     ListAction::JoinAndLeave,
     AfterRewrite::Leave,
     {M::None, M::Delete, M::None, M::None, M::None},
     {},
     {0, 2, 3, 4}},
    {"F8 onto an indexed target",
     ListAction::ExtractKeptAndReload,
     AfterRewrite::ReadAgain,
     {M::Keep, M::None, M::Delete, M::None, M::Keep},
     {1, 3},
     {0, 4},
     true},
};

// A Maildir C:\Mail of the five messages, and maybe a join target C:\SAVED.TXT.
struct MaildirBox {
  explicit MaildirBox(const Scenario& scenario) {
    WriteMaildir(f.tree, "Mail");
    if (scenario.indexedTarget) {
      const std::string mails = testing::NewsMail(11) + testing::NewsMail(12);
      f.tree.WriteFile("SAVED.TXT", mails);
      f.tree.WriteFile("SAVED.T_X",
                       testing::Header("* " + std::to_string(mails.size()) +
                                       " News/Mail in File C:\\SAVED.TXT") +
                           testing::Record(1, "-.-", 1, 11) +
                           testing::Record(static_cast<int64_t>(testing::NewsMail(11).size()) + 1,
                                           "-*-", 2, 12));
    }
  }

  // Opens the Maildir as the reader does; the keys answer what the opening tells.
  OpenOutcome Open() {
    State& s = f.program->state;
    s = State{};
    s.SourceFile = "C:\\Mail";
    BeginMaildir(s, s.SourceFile);
    s.ResetItemTables();
    f.console.Type("xxxxxx");
    return OpenMaildir(*f.program);
  }

  RewriteResult Rewrite(const Scenario& scenario) {
    State& s = f.program->state;
    for (size_t i = 0; i < scenario.marks.size(); ++i) s.ItemMark[i + 1] = scenario.marks[i];
    s.OutputFile = "C:\\SAVED.TXT";
    return RewriteFromList(*f.program, scenario.action);
  }

  // Every file of the tree but the Maildir's index, its work file and the dot-locks, which
  // a stop may leave.
  Snapshot Files() const {
    Snapshot files = FilesBelow(f.tree, "");
    for (auto it = files.begin(); it != files.end();) {
      const bool skipped = it->first == "Mail/TOLVAR.IDX" || it->first == "Mail/Tolindex.$$$" ||
                           it->first.ends_with(".lock");
      it = skipped ? files.erase(it) : std::next(it);
    }
    return files;
  }

  testing::ProgramFixture f;
};

// The messages' texts appear in the target in this order, each once, and no other.
void ExpectTargetHolds(const std::string& target, const Scenario& scenario) {
  const std::vector<MaildirMessage> messages = MaildirMessages();
  size_t from = 0;
  for (size_t i : scenario.joined) {
    const size_t at = target.find(messages[i].text, from);
    ASSERT_NE(at, std::string::npos) << scenario.name << ": " << messages[i].file;
    EXPECT_EQ(target.find(messages[i].text, at + 1), std::string::npos) << scenario.name;
    from = at + messages[i].text.size();
  }
  for (size_t i = 0; i < messages.size(); ++i) {
    if (std::find(scenario.joined.begin(), scenario.joined.end(), i) == scenario.joined.end()) {
      EXPECT_EQ(target.find(messages[i].text), std::string::npos) << scenario.name << ": " << i;
    }
  }
}

TEST(MaildirRewrite, ExactlyTheDroppedFilesGoAndTheJoinedMessagesAreInTheTarget) {
  for (const Scenario& scenario : kScenarios) {
    MaildirBox box(scenario);
    const Snapshot before = box.Files();
    ASSERT_EQ(box.Open(), OpenOutcome::View);
    const RewriteResult result = box.Rewrite(scenario);
    ASSERT_EQ(result.outcome, RewriteOutcome::Done) << scenario.name << ": " << result.message;
    EXPECT_EQ(result.message, "") << scenario.name;

    const std::vector<MaildirMessage> messages = MaildirMessages();
    Snapshot expected = before;
    for (size_t i = 0; i < messages.size(); ++i)
      if (std::find(scenario.stay.begin(), scenario.stay.end(), i) == scenario.stay.end())
        expected.erase("Mail/" + messages[i].file);
    Snapshot now = box.Files();
    const std::string target = now["SAVED.TXT"];
    now.erase("SAVED.TXT");
    now.erase("SAVED.T_X");
    expected.erase("SAVED.TXT");
    expected.erase("SAVED.T_X");
    EXPECT_EQ(now, expected) << scenario.name;
    ExpectTargetHolds(target, scenario);
    if (scenario.indexedTarget) {
      EXPECT_TRUE(target.starts_with(before.at("SAVED.TXT"))) << scenario.name;
    }
    // The Maildir's index goes with its last message; the rest keep their marks in it.
    EXPECT_EQ(box.f.tree.Exists("Mail/TOLVAR.IDX"), !scenario.stay.empty()) << scenario.name;
    if (scenario.stay.size() >= 2) {
      const std::optional<MaildirIndex> index =
          ReadMaildirIndex(box.f.tree.ReadFile("Mail/TOLVAR.IDX"));
      ASSERT_TRUE(index) << scenario.name;
      ASSERT_EQ(index->records.size(), scenario.stay.size());
      for (size_t k = 0; k < scenario.stay.size(); ++k)
        EXPECT_EQ(index->records[k].mark, scenario.marks[scenario.stay[k]]) << scenario.name;
      EXPECT_TRUE(index->removals.empty());
    }
    // The Maildir, to be read again or left; or, with no message left, the directory it
    // lies in.
    EXPECT_EQ(result.SourceFile, scenario.stay.empty() ? "" : "C:\\Mail") << scenario.name;
    EXPECT_EQ(result.next, scenario.next) << scenario.name;
    if (result.SourceFile.empty()) {
      EXPECT_EQ(result.FileSpec, "C:\\*.*") << scenario.name;
    }
  }
}

// Messages joined into a new target make an mbox of it: each gets a postmark from its From:
// and Date: lines (one without them is from MAILER-DAEMON, dated by the time its file's name
// begins with, when it was delivered) and an empty line after it, and keeps its bytes between.
TEST(MaildirRewrite, MessagesJoinedIntoANewTargetMakeAnMbox) {
  const Scenario& scenario = kScenarios[4];
  ASSERT_EQ(std::string(scenario.name), "F4 onto a new target");
  MaildirBox box(scenario);
  ASSERT_EQ(box.Open(), OpenOutcome::View);
  ASSERT_EQ(box.Rewrite(scenario).outcome, RewriteOutcome::Done);
  const std::vector<MaildirMessage> m = MaildirMessages();
  EXPECT_EQ(box.f.tree.ReadFile("SAVED.TXT"),
            "From sender1@example.org Tue Nov 14 22:13:21 2023\n" + m[0].text + "\n" +
                "From MAILER-DAEMON@mx.example.org Tue Nov 14 22:15:00 2023\n" + m[2].text + "\n" +
                "From MAILER-DAEMON Tue Nov 14 22:20:00 2023\n" + m[3].text + "\n" +
                "From sender5@example.org Tue Nov 14 22:13:25 2023\n" + m[4].text + "\n");
  EXPECT_NE(box.f.tree.ReadFile("SAVED.T_X").find(" Digest/Mails in File C:\\SAVED.TXT"),
            std::string::npos);
}

// What a clean run leaves once the Maildir is opened again, and how many calls of each kind
// the rewrite makes.
struct CleanRun {
  Snapshot before, after;
  std::map<Call, int> counts;
};

CleanRun RunClean(const Scenario& scenario) {
  CleanRun run;
  MaildirBox box(scenario);
  run.before = box.Files();
  EXPECT_EQ(box.Open(), OpenOutcome::View);
  auto faults = std::make_shared<WriteFaults>();
  box.f.files->InjectFaults(faults);
  EXPECT_EQ(box.Rewrite(scenario).outcome, RewriteOutcome::Done) << scenario.name;
  box.f.files->InjectFaults(nullptr);
  for (Call call : kCalls) run.counts[call] = faults->Count(call);
  box.Open();
  run.after = box.Files();
  return run;
}

// Runs `stopped` (which fails or stops the rewrite at the call) for every call of every kind
// each scenario makes, opens the Maildir again and checks that it is as a clean run leaves it
// or as it was: the one `stopped` tells, or either when it cannot tell.
void ForEveryCall(
    const std::function<std::optional<bool>(MaildirBox&, const Scenario&, Call, int)>& stopped) {
  for (const Scenario& scenario : kScenarios) {
    const CleanRun run = RunClean(scenario);
    for (Call call : kCalls) {
      for (int n = 1; n <= run.counts.at(call); ++n) {
        const std::string what = std::string(scenario.name) + ", call kind " +
                                 std::to_string(static_cast<int>(call)) + " #" + std::to_string(n);
        MaildirBox box(scenario);
        ASSERT_EQ(box.Open(), OpenOutcome::View) << what;
        const std::optional<bool> done = stopped(box, scenario, call, n);
        box.Open();
        const Snapshot now = box.Files();
        if (done) {
          EXPECT_EQ(now, *done ? run.after : run.before) << what;
        } else {
          EXPECT_TRUE(now == run.after || now == run.before) << what;
        }
        // Opened once more, nothing is left to finish.
        const std::string index =
            box.f.tree.Exists("Mail/TOLVAR.IDX") ? box.f.tree.ReadFile("Mail/TOLVAR.IDX") : "";
        if (!index.empty()) {
          const std::optional<MaildirIndex> read = ReadMaildirIndex(index);
          ASSERT_TRUE(read) << what;
          EXPECT_TRUE(read->removals.empty()) << what;
        }
      }
    }
  }
}

TEST(MaildirRewrite, EveryFailingCallLeavesTheMaildirAsItWasOrDone) {
  ForEveryCall(
      [](MaildirBox& box, const Scenario& scenario, Call call, int n) -> std::optional<bool> {
        auto faults = std::make_shared<WriteFaults>();
        faults->FailAt(call, n);
        box.f.files->InjectFaults(faults);
        const RewriteResult result = box.Rewrite(scenario);
        box.f.files->InjectFaults(nullptr);
        EXPECT_NE(result.outcome, RewriteOutcome::Refused) << scenario.name;
        if (result.outcome != RewriteOutcome::Done) {
          EXPECT_FALSE(result.message.empty());
        }
        // Told whole on the bottom row.
        EXPECT_LE(ScreenColumns(result.message), kMessageColumns) << result.message;
        return result.outcome == RewriteOutcome::Done;
      });
}

// A kill leaves no outcome to tell: the next opening finds either state.
TEST(MaildirRewrite, AKillAtAnyCallLosesNoMessageAndBringsNoDroppedOneBack) {
  ForEveryCall(
      [](MaildirBox& box, const Scenario& scenario, Call call, int n) -> std::optional<bool> {
        const pid_t child = fork();
        if (child == 0) {
          auto faults = std::make_shared<WriteFaults>();
          faults->StopAt(call, n);
          box.f.files->InjectFaults(faults);
          box.Rewrite(scenario);
          _exit(0);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << scenario.name;
        return std::nullopt;
      });
}

}  // namespace
}  // namespace tolvar
