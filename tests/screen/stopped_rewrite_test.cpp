// A rewrite killed at a step, and the next opening of its Mailfile (or of its join's target):
// what the stop left is finished or undone before anything is read, and the user is told so
// on the bottom row. Checked against the mails the test wrote.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/write_faults.h"
#include "rewrite/rewrite.h"
#include "start/startup.h"
#include "support/program_fixture.h"
#include "support/rewrite_box.h"

namespace tolvar {
namespace {

using testing::NewsMail;
using testing::ProgramFixture;
using testing::TestMail;

// Five mails; the second and the fifth marked =d=, the third ***.
const std::vector<TestMail> kMails = {{NewsMail(1), 1, ItemMark::None},
                                      {NewsMail(2), 2, ItemMark::Delete},
                                      {NewsMail(3), 3, ItemMark::Keep},
                                      {NewsMail(4), 4, ItemMark::None},
                                      {NewsMail(5), 5, ItemMark::Delete}};

std::string Text(const std::vector<int>& numbers) {
  std::string text;
  for (int n : numbers) text += NewsMail(n);
  return text;
}

// A rewrite of C:\M.TXT in a child killed at `step`, or at the write after it when
// `writesAfter` is set; `action` F5 or F8 (into C:\T.TXT).
void RunKilled(ProgramFixture& f, ListAction action, std::string_view step, bool writesAfter) {
  testing::RewriteBox box;  // only for its Mailfile maker
  RewriteRequest request = box.WriteMailfile("M.TXT", "M.T_X", kMails, action);
  f.tree.WriteFile("M.TXT", box.tree.ReadFile("M.TXT"));
  f.tree.WriteFile("M.T_X", box.tree.ReadFile("M.T_X"));
  if (action == ListAction::ExtractKeptAndReload) request.joinTarget = "C:\\T.TXT";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto faults = std::make_shared<WriteFaults>();
    f.files->InjectFaults(faults);
    request.atStep = [&](std::string_view reached) {
      if (reached != step) return;
      if (!writesAfter) kill(getpid(), SIGKILL);
      faults->StopAt(WriteFaults::Call::Write, 1);
    };
    RunRewrite(*f.files, request);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << step;
}

// The program started on `source`, to the first key it waits for after what it tells.
std::string OpeningSays(ProgramFixture& f, const std::string& source) {
  f.console.Type("");
  EXPECT_THROW(RunTolvar(*f.program, {source}, ""), KeyScriptEnded);
  return f.Line(25);
}

TEST(StoppedRewrite, OneKilledPastItsJournalIsFinishedByTheNextOpening) {
  ProgramFixture f;
  RunKilled(f, ListAction::DropDeletedAndReload, "committed", false);
  EXPECT_EQ(OpeningSays(f, "C:\\M.TXT"), " An unfinished rewrite of M.TXT was finished  [any key]");
  EXPECT_EQ(f.tree.ReadFile("M.TXT"), Text({1, 3, 4}));
  for (const char* left : {"Tol2step.$$$", "Tol2temp.$$$", "Tol2indx.$$$"})
    EXPECT_FALSE(f.tree.Exists(left)) << left;
}

TEST(StoppedRewrite, OneKilledBeforeItsJournalWasCommittedLeavesTheMailfileAsItWas) {
  ProgramFixture f;
  RunKilled(f, ListAction::DropDeletedAndReload, "locked",
            true);  // at the first write: the journal's first part
  const std::string before = f.tree.ReadFile("M.TXT");
  f.console.Type("");
  EXPECT_THROW(RunTolvar(*f.program, {"C:\\M.TXT"}, ""), KeyScriptEnded);
  EXPECT_EQ(f.tree.ReadFile("M.TXT"), before);
  EXPECT_FALSE(f.tree.Exists("Tol2step.$$$"));
}

// Killed at the first byte appended to the target: the target's opening cuts it back, and the
// Mailfile keeps every mail.
TEST(StoppedRewrite, AJoinKilledInTheTargetIsUndoneByTheTargetsOpening) {
  ProgramFixture f;
  f.tree.WriteFile("T.TXT", NewsMail(11));
  RunKilled(f, ListAction::ExtractKeptAndReload, "joining", true);
  EXPECT_EQ(OpeningSays(f, "C:\\T.TXT"),
            " An unfinished join of M.TXT into T.TXT was undone: both are as they were");
  EXPECT_EQ(f.tree.ReadFile("T.TXT"), NewsMail(11));
  EXPECT_EQ(f.tree.ReadFile("M.TXT"), Text({1, 2, 3, 4, 5}));
  for (const char* left : {"Tol2step.$$$", "Tol2join.$$$", "Tol2temp.$$$", "Tol2indx.$$$"})
    EXPECT_FALSE(f.tree.Exists(left)) << left;
}

}  // namespace
}  // namespace tolvar
