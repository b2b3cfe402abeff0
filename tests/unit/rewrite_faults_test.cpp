// No mail is lost, whatever fails and whenever the process dies: every write, sync, rename
// and removal of each operation is made to fail in turn, and to kill the process in turn;
// a child is killed at moments spread over a longer run; and a real small disk fills up.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/write_faults.h"
#include "rewrite/rewrite.h"
#include "rewrite/rewrite_completion.h"
#include "support/mbox_mails.h"
#include "support/rewrite_box.h"

namespace tolvar {
namespace {

using Call = WriteFaults::Call;
using testing::FuzzyMail;
using testing::NewsMail;
using testing::RewriteBox;
using testing::TestMail;
using Snapshot = std::map<std::string, std::string>;
using M = ItemMark;

constexpr Call kCalls[] = {Call::Write, Call::Sync, Call::Rename, Call::Remove};

bool IsWorkFile(const std::string& name) {
  return name.ends_with("Tol2temp.$$$") || name.ends_with("Tol2indx.$$$");
}

// Every regular file below the root, by its path there.
Snapshot Take(const RewriteBox& box) {
  Snapshot files;
  const std::filesystem::path root = box.tree.Root();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().lexically_relative(root).string();
    files[name] = box.tree.ReadFile(name);
  }
  return files;
}

bool HoldsMail(const Snapshot& files, const std::string& mail) {
  for (const auto& [name, text] : files) {
    if (!IsWorkFile(name) && text.find(mail) != std::string::npos) return true;
  }
  return false;
}

// The mails the scenarios are made of. A News/Mail or fuzzy mail is known by its header and
// body, which stay whole when it is joined into an mbox (its "." line goes, an empty line
// follows).
const std::vector<std::string>& MailTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> all;
    for (int n = 1; n <= 40; ++n) {
      const std::string mail = NewsMail(n);
      all.push_back(mail.substr(0, mail.size() - 3));
    }
    for (const std::string& message : testing::MboxMessages()) all.push_back(message);
    return all;
  }();
  return texts;
}

// One operation on a fresh drive: its files, its request, and the mail it is about.
struct Scenario {
  const char* name;
  std::function<RewriteRequest(RewriteBox&)> setUp;
  const char* mailfile;  // the name that must always hold a whole Mailfile ("" for a series)
  const char* target;    // "" without a join
};

std::vector<TestMail> Marked(const std::vector<ItemMark>& marks, bool fuzzy = false) {
  std::vector<TestMail> mails;
  for (size_t i = 0; i < marks.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    mails.push_back({fuzzy ? FuzzyMail(n) : NewsMail(n), n, marks[i]});
  }
  return mails;
}

// The messages of real shape in an mbox, marked as given.
RewriteRequest MboxOf(RewriteBox& box, ListAction action, const std::vector<ItemMark>& marks) {
  const std::vector<std::string> messages = testing::MboxMessages();
  std::vector<TestMail> mails;
  for (size_t i = 0; i < marks.size(); ++i)
    mails.push_back({messages[i], static_cast<int>(i) + 1, marks[i]});
  RewriteRequest request = box.WriteMailfile("M.TXT", "M.T_X", mails, action, SourceType::Fuzzy);
  request.split = SplitType::Mbox;
  return request;
}

RewriteRequest WithTarget(RewriteRequest request) {
  request.joinTarget = "C:\\T.TXT";
  return request;
}

RewriteRequest WithNewMail(RewriteBox& box, RewriteRequest request) {
  box.tree.WriteFile("M.TXT", box.tree.ReadFile("M.TXT") + NewsMail(21) + NewsMail(22));
  return request;
}

RewriteRequest SeriesOf(RewriteBox& box, ListAction action, std::vector<ItemMark> marks) {
  RewriteRequest request;
  request.listAction = action;
  request.type = SourceType::Series;
  request.series = {"C:\\S\\", SeriesMode::AllFiles, "", "", {}};
  for (size_t i = 0; i < marks.size(); ++i) {
    const std::string member = "MAIL." + std::to_string(i + 1);
    box.tree.WriteFile("S/" + member, NewsMail(static_cast<int>(i) + 31));
    request.series.members.push_back(member);
    request.items.push_back({1, marks[i]});
  }
  request.nameDate = DosDateTime{2026, 3, 2};
  return request;
}

const std::vector<ItemMark> kMarks = {M::None, M::Delete, M::Keep, M::Replied, M::Delete};

const Scenario kScenarios[] = {
    {"F5",
     [](RewriteBox& b) {
       return b.WriteMailfile("M.TXT", "M.T_X", Marked(kMarks), ListAction::DropDeletedAndReload);
     },
     "M.TXT", ""},
    {"F3",
     [](RewriteBox& b) {
       return b.WriteMailfile("M.TXT", "M.T_X", Marked(kMarks), ListAction::DropDeletedAndLeave);
     },
     "M.TXT", ""},
    {"F9",
     [](RewriteBox& b) {
       return b.WriteMailfile("M.TXT", "M.T_X", Marked(kMarks), ListAction::OnlyKeptAndReload);
     },
     "M.TXT", ""},
    {"F7 leaving nothing",
     [](RewriteBox& b) {
       return b.WriteMailfile("M.TXT", "M.T_X", Marked({M::None, M::Delete}),
                              ListAction::OnlyKeptAndLeave);
     },
     "M.TXT", ""},
    {"F5 fuzzy",
     [](RewriteBox& b) {
       return b.WriteMailfile("M.TXT", "M.T_X", Marked(kMarks, true),
                              ListAction::DropDeletedAndReload, SourceType::Fuzzy);
     },
     "M.TXT", ""},
    {"F5 with new mail",
     [](RewriteBox& b) {
       return WithNewMail(
           b, b.WriteMailfile("M.TXT", "M.T_X", Marked(kMarks), ListAction::DropDeletedAndReload));
     },
     "M.TXT", ""},
    {"F4 onto a new target",
     [](RewriteBox& b) {
       return WithTarget(
           b.WriteMailfile("M.TXT", "M.T_X", Marked(kMarks), ListAction::JoinAndLeave));
     },
     "M.TXT", "T.TXT"},
    {"F4 with new mail",
     [](RewriteBox& b) {
       return WithNewMail(b, WithTarget(b.WriteMailfile("M.TXT", "M.T_X", Marked(kMarks),
                                                        ListAction::JoinAndLeave)));
     },
     "M.TXT", "T.TXT"},
    {"F8 onto an indexed target",
     [](RewriteBox& b) {
       b.WriteMailfile("T.TXT", "T.T_X", {{NewsMail(11), 11, M::None}, {NewsMail(12), 12, M::Keep}},
                       ListAction::None);
       return WithTarget(
           b.WriteMailfile("M.TXT", "M.T_X", Marked(kMarks), ListAction::ExtractKeptAndReload));
     },
     "M.TXT", "T.TXT"},
    {"F5 mbox",
     [](RewriteBox& b) {
       return MboxOf(b, ListAction::DropDeletedAndReload,
                     {M::None, M::Delete, M::Keep, M::Replied, M::Delete, M::None, M::Delete});
     },
     "M.TXT", ""},
    {"F8 mbox onto an mbox target",
     [](RewriteBox& b) {
       b.tree.WriteFile("T.TXT", testing::MboxMessage(20) + "no empty line at the end");
       return WithTarget(MboxOf(b, ListAction::ExtractKeptAndReload,
                                {M::Keep, M::Delete, M::Keep, M::None, M::Keep}));
     },
     "M.TXT", "T.TXT"},
    {"F4 News/Mail onto an mbox target",
     [](RewriteBox& b) {
       b.tree.WriteFile("T.TXT", testing::MboxMessage(20));
       return WithTarget(
           b.WriteMailfile("M.TXT", "M.T_X", Marked(kMarks), ListAction::JoinAndLeave));
     },
     "M.TXT", "T.TXT"},
    {"series F5",
     [](RewriteBox& b) {
       return SeriesOf(b, ListAction::DropDeletedAndReload, {M::None, M::Delete, M::None});
     },
     "", ""},
    {"series F8 onto a target",
     [](RewriteBox& b) {
       b.tree.WriteFile("T.TXT", NewsMail(11));
       return WithTarget(
           SeriesOf(b, ListAction::ExtractKeptAndReload, {M::Keep, M::None, M::Delete}));
     },
     "", "T.TXT"},
    {"series F4",
     [](RewriteBox& b) {
       return WithTarget(SeriesOf(b, ListAction::JoinAndLeave, {M::None, M::Delete, M::None}));
     },
     "", "T.TXT"},
};

// What a clean run makes of the scenario, and how many calls of each kind it makes.
struct CleanRun {
  Snapshot before, after;
  std::map<Call, int> counts;
};

CleanRun RunClean(const Scenario& scenario) {
  RewriteBox box;
  auto faults = std::make_shared<WriteFaults>();
  const RewriteRequest request = scenario.setUp(box);
  CleanRun run;
  run.before = Take(box);
  box.files.InjectFaults(faults);
  EXPECT_EQ(box.Run(request).outcome, RewriteOutcome::Done) << scenario.name;
  run.after = Take(box);
  for (Call call : kCalls) run.counts[call] = faults->Count(call);
  return run;
}

// The files as the next opening of the Mailfile (and of the target) leaves them after a kill:
// what the stopped rewrite left is finished or undone first.
Snapshot Reopened(RewriteBox& box, const Scenario& scenario) {
  for (const char* name : {scenario.mailfile, scenario.target}) {
    if (*name) SettleStoppedRewrites(box.files, RewriteBox::DosName(name));
  }
  return Take(box);
}

// After a kill and the next opening: the Mailfile's name holds the whole old or the whole new
// Mailfile, the target is its old or its new self, nothing of a Mailfile's rewrite is left,
// and every mail the operation keeps is whole in a file under its own name.
void ExpectNoMailLost(const Scenario& scenario, const CleanRun& run, const Snapshot& now,
                      const std::string& what) {
  // A series keeps no journal: its work files may be left, its members whole beside them.
  for (const auto& [name, text] : now) {
    if (*scenario.mailfile == '\0') continue;
    EXPECT_FALSE(IsWorkFile(name) || name.ends_with("Tol2step.$$$") ||
                 name.ends_with("Tol2join.$$$"))
        << what << ": " << name << " is left";
  }
  const std::string mailfile = scenario.mailfile;
  if (!mailfile.empty()) {
    const bool wasOld = now.count(mailfile) && now.at(mailfile) == run.before.at(mailfile);
    const bool isNew = run.after.count(mailfile)
                           ? now.count(mailfile) && now.at(mailfile) == run.after.at(mailfile)
                           : !now.count(mailfile);
    EXPECT_TRUE(wasOld || isNew) << what;
  }
  const std::string target = scenario.target;
  if (!target.empty()) {
    const std::string old = run.before.count(target) ? run.before.at(target) : "";
    const std::string full = run.after.at(target);
    const std::string got = now.count(target) ? now.at(target) : "";
    EXPECT_TRUE(got == old || got == full) << what;
  }
  for (const std::string& mail : MailTexts()) {
    if (HoldsMail(run.after, mail)) {
      EXPECT_TRUE(HoldsMail(now, mail)) << what << ": " << mail;
    }
  }
}

// Runs `check` for every call of every kind each scenario makes, on a fresh drive set up for
// it, with a text that names the scenario and the call.
void ForEveryCall(
    const std::function<void(const Scenario&, const CleanRun&, RewriteBox&, const RewriteRequest&,
                             Call, int, const std::string&)>& check) {
  for (const Scenario& scenario : kScenarios) {
    const CleanRun run = RunClean(scenario);
    for (Call call : kCalls) {
      for (int n = 1; n <= run.counts.at(call); ++n) {
        RewriteBox box;
        const RewriteRequest request = scenario.setUp(box);
        check(scenario, run, box, request, call, n,
              std::string(scenario.name) + ", call kind " + std::to_string(static_cast<int>(call)) +
                  " #" + std::to_string(n));
      }
    }
  }
}

// Each call made to fail in turn: before the new files take the old names the operation is
// told as failed and every file is exactly as it was; after, it is done, the new files are
// whole, and at most an old file that could not be removed is left as it was.
TEST(RewriteFaults, EveryFailingCallLeavesTheFilesAsTheyWereOrDone) {
  ForEveryCall([](const Scenario&, const CleanRun& run, RewriteBox& box,
                  const RewriteRequest& request, Call call, int n, const std::string& what) {
    auto faults = std::make_shared<WriteFaults>();
    faults->FailAt(call, n);
    box.files.InjectFaults(faults);
    const RewriteResult result = box.Run(request);
    const Snapshot now = Take(box);
    if (result.outcome != RewriteOutcome::Done) {
      EXPECT_EQ(result.outcome, RewriteOutcome::Failed) << what;
      EXPECT_FALSE(result.message.empty()) << what;
      EXPECT_EQ(result.next, AfterRewrite::Unchanged) << what;
      EXPECT_EQ(now, run.before) << what;
      return;
    }
    for (const auto& [name, text] : run.after) {
      EXPECT_TRUE(now.count(name) && now.at(name) == text) << what << ": " << name;
    }
    for (const auto& [name, text] : now) {
      if (!run.after.count(name)) {
        EXPECT_TRUE(run.before.count(name) && run.before.at(name) == text) << what << ": " << name;
      }
    }
  });
}

// The same calls, each killing the process at that point.
TEST(RewriteFaults, AKillAtAnyCallLosesNoMail) {
  ForEveryCall([](const Scenario& scenario, const CleanRun& run, RewriteBox& box,
                  const RewriteRequest& request, Call call, int n, const std::string& what) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto faults = std::make_shared<WriteFaults>();
      faults->StopAt(call, n);
      box.files.InjectFaults(faults);
      RunRewrite(box.files, request);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << what;
    ExpectNoMailLost(scenario, run, Reopened(box, scenario), what);
  });
}

// A Mailfile of some megabytes rewritten in a child that is killed at moments spread over
// the run: after the next opening the file under its name is the whole old or the whole new
// Mailfile.
TEST(RewriteFaults, AChildKilledAnywhereInALongRunLeavesAWholeMailfile) {
  const Scenario scenario{
      "long F5",
      [](RewriteBox& b) {
        std::vector<TestMail> mails;
        for (int n = 1; n <= 400; ++n) {
          std::string text = NewsMail(n);
          text.insert(text.size() - 3,
                      std::string(12000, static_cast<char>('a' + n % 26)) + "\r\n");
          mails.push_back({text, n, n % 10 == 0 ? M::Delete : M::None});
        }
        return b.WriteMailfile("M.TXT", "M.T_X", mails, ListAction::DropDeletedAndReload);
      },
      "M.TXT", ""};
  // Runs the scenario in a child, killed after `delay` unless that is negative; the time
  // from the child's start of the rewrite to its end or its kill.
  auto runChild = [&](RewriteBox& box, std::chrono::microseconds delay) {
    const RewriteRequest request = scenario.setUp(box);
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(ready[0]);
      if (write(ready[1], "r", 1) != 1) _exit(1);
      RunRewrite(box.files, request);
      _exit(0);
    }
    close(ready[1]);
    char byte;
    EXPECT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    const auto start = std::chrono::steady_clock::now();
    if (delay.count() >= 0) {
      std::this_thread::sleep_for(delay);
      kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start);
  };

  CleanRun run;
  {
    RewriteBox box;
    const RewriteRequest request = scenario.setUp(box);
    run.before = Take(box);
  }
  RewriteBox clean;
  const auto duration = runChild(clean, std::chrono::microseconds(-1));
  run.after = Take(clean);
  ASSERT_NE(run.after.at("M.TXT"), run.before.at("M.TXT"));
  constexpr int kPoints = 12;
  for (int point = 1; point <= kPoints; ++point) {
    RewriteBox box;
    runChild(box, duration * point / (kPoints + 1));
    ExpectNoMailLost(scenario, run, Reopened(box, scenario),
                     "killed at " + std::to_string(point) + "/13");
  }
}

// A real small disk that fills up: the rewrite and the join are told as failed, the work
// files go, and the Mailfile, its index and the target are as they were.
class SmallDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
    box.tree.MakeDirectory("small");
    mountPoint = box.tree.Path("small");
    if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=256k") != 0)
      GTEST_SKIP() << "no tmpfs could be mounted here";
    mounted = true;
  }
  void TearDown() override {
    if (mounted) umount2(mountPoint.c_str(), MNT_DETACH);
  }
  // Fills the small disk up to `room` free bytes.
  void LeaveRoom(int64_t room) {
    struct statvfs info {};
    ASSERT_EQ(statvfs(mountPoint.c_str(), &info), 0);
    const int64_t free = static_cast<int64_t>(info.f_bavail) * static_cast<int64_t>(info.f_frsize);
    ASSERT_GT(free, room);
    box.tree.WriteFile("small/filler", std::string(static_cast<size_t>(free - room), 'f'));
  }

  // With 40 KiB left on the small disk, the request fails and leaves every file as it was.
  void ExpectFailure(const RewriteRequest& request, const std::string& message) {
    LeaveRoom(40 * 1024);
    const Snapshot before = Take(box);
    const RewriteResult result = box.Run(request);
    EXPECT_EQ(result.outcome, RewriteOutcome::Failed);
    EXPECT_EQ(result.message, message);
    EXPECT_EQ(Take(box), before);
  }

  RewriteBox box;
  std::string mountPoint;
  bool mounted = false;
};

std::vector<TestMail> BigMails(int count) {
  std::vector<TestMail> mails;
  for (int n = 1; n <= count; ++n) {
    std::string text = NewsMail(n);
    text.insert(text.size() - 3, std::string(3000, 'x') + "\r\n");
    mails.push_back({text, n, n == 1 ? M::Delete : M::None});
  }
  return mails;
}

TEST_F(SmallDisk, ARewriteThatFillsTheDiskLeavesTheMailfileAsItWas) {
  ExpectFailure(box.WriteMailfile("small/M.TXT", "small/M.T_X", BigMails(30),
                                  ListAction::DropDeletedAndReload),
                "Write error (disk full?): M.TXT and its index left as they were");
}

TEST_F(SmallDisk, AJoinThatFillsTheTargetsDiskCutsTheTargetBack) {
  box.WriteMailfile("small/T.TXT", "small/T.T_X",
                    {{NewsMail(11), 11, M::None}, {NewsMail(12), 12, M::None}}, ListAction::None);
  RewriteRequest request =
      box.WriteMailfile("M.TXT", "M.T_X", BigMails(30), ListAction::JoinAndLeave);
  request.joinTarget = "C:\\small\\T.TXT";
  ExpectFailure(request, "Write error (disk full?): M.TXT and T.TXT left as they were");
}

}  // namespace
}  // namespace tolvar
