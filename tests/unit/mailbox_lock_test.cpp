// The mailbox locks against other programs: each way a mail program of this host locks a
// mailbox keeps every writer of this one out, and a dot-lock is taken over exactly when its
// holder is gone.
#include "platform/mailbox_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "output/text_append.h"
#include "platform/write_faults.h"
#include "rewrite/rewrite.h"
#include "support/lock_holder.h"
#include "support/rewrite_box.h"
#include "support/scratch_drive.h"

namespace tolvar {
namespace {

using testing::EndedProcess;
using testing::LockHolder;
using testing::LockKind;
using testing::NewsMail;
using testing::RewriteBox;

// Every file below the root with its bytes: what "nothing written" is checked against.
std::map<std::string, std::string> Snapshot(const testing::ScratchDirectory& tree) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.Root()))
    if (entry.is_regular_file()) {
      const std::string name = std::filesystem::relative(entry.path(), tree.Root()).string();
      files[name] = tree.ReadFile(name);
    }
  return files;
}

ino_t InodeOf(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

std::string Outcome(const RewriteResult& result) {
  return result.outcome == RewriteOutcome::Done ? "written" : result.message;
}

// Mail 1 unmarked, mail 2 kept, mail 3 deleted.
RewriteRequest ThreeMails(RewriteBox& box, ListAction action) {
  return box.WriteMailfile("M.TXT", "M.T_X",
                           {{NewsMail(1), 1, ItemMark::None},
                            {NewsMail(2), 2, ItemMark::Keep},
                            {NewsMail(3), 3, ItemMark::Delete}},
                           action);
}

// One way of writing into a mailbox: it writes the files and gives the writer to run.
struct Writing {
  const char* what;
  std::string mailbox;  // the file the other program locks
  std::string refusal;  // what the writer says while it is locked
  std::string written;  // what the mailbox holds once the writer could run
  std::function<std::function<std::string()>(RewriteBox&)> prepare;
};

// While a child holds a lock of any kind on the mailbox, each writer is refused and no byte
// of any file changes (the other program's dot-lock included); once the child has let go, the
// same writer runs.
TEST(MailboxLocks, AnotherProgramsLockOfEachKindKeepsEveryWriterOut) {
  const Writing writings[] = {
      {"a rewrite", "M.TXT", "M.TXT is locked by another program: nothing written",
       NewsMail(1) + NewsMail(2),
       [](RewriteBox& box) -> std::function<std::string()> {
         const RewriteRequest request = ThreeMails(box, ListAction::DropDeletedAndReload);
         return [&box, request] { return Outcome(box.Run(request)); };
       }},
      {"a join", "T.TXT", "T.TXT is locked by another program: nothing joined",
       NewsMail(11) + NewsMail(2),
       [](RewriteBox& box) -> std::function<std::string()> {
         box.WriteMailfile("T.TXT", "T.T_X", {{NewsMail(11), 11, ItemMark::None}},
                           ListAction::None);
         RewriteRequest request = ThreeMails(box, ListAction::ExtractKeptAndReload);
         request.joinTarget = "C:\\T.TXT";
         return [&box, request] { return Outcome(box.Run(request)); };
       }},
      {"an append", "BOX.TXT", "locked", NewsMail(1) + NewsMail(2),
       [](RewriteBox& box) -> std::function<std::string()> {
         box.WriteMailfile("BOX.TXT", "BOX.T_X", {{NewsMail(1), 1, ItemMark::None}},
                           ListAction::None);
         return [&box]() -> std::string {
           switch (AppendToFile(box.files, "BOX.TXT",
                                [](const TextSink& sink) { return sink(NewsMail(2)); })) {
             case AppendResult::kAppended:
               return "written";
             case AppendResult::kLocked:
               return "locked";
             default:
               return "failed";
           }
         };
       }},
  };
  for (const Writing& writing : writings) {
    for (LockKind kind : {LockKind::Fcntl, LockKind::Ofd, LockKind::Flock, LockKind::DotLock}) {
      SCOPED_TRACE(std::string(writing.what) + ", held by " + testing::KindName(kind));
      RewriteBox box;
      const std::function<std::string()> write = writing.prepare(box);
      LockHolder holder(kind, box.tree.Path(writing.mailbox));
      const auto before = Snapshot(box.tree);
      EXPECT_EQ(write(), writing.refusal);
      EXPECT_EQ(Snapshot(box.tree), before);
      holder.Release();
      EXPECT_EQ(write(), "written");
      EXPECT_EQ(box.tree.ReadFile(writing.mailbox), writing.written);
      EXPECT_FALSE(box.tree.Exists(writing.mailbox + ".lock"));
    }
  }
}

// Whether a dot-lock found at the mailbox is taken over depends on what it holds: the number
// of a process that is gone, at once; no process number, once it is five minutes old; the
// number of a live process, never.
TEST(DotLocks, AFoundLockIsTakenOverExactlyWhenItsHolderIsGone) {
  const std::string ended = std::to_string(EndedProcess());
  const std::string live = std::to_string(getppid());
  const std::string ours = std::to_string(getpid()) + "\n";
  struct Case {
    const char* what;
    std::string content;
    int age;  // seconds since it was written
    LockStatus status;
  };
  const Case cases[] = {
      {"a live process's", live + "\n", 0, LockStatus::Held},
      {"a live process's, an hour old", live + "\n", 3600, LockStatus::Held},
      {"this process's own", ours, 0, LockStatus::Held},
      {"an ended process's", ended + "\n", 0, LockStatus::Taken},
      {"an ended process's, padded to ten columns",
       std::string(10 - ended.size(), ' ') + ended + "\n", 0, LockStatus::Taken},
      {"an ended process's, without a line end", ended, 0, LockStatus::Taken},
      {"one being made, still empty", "", 0, LockStatus::Held},
      {"one holding words", "locked\n", 0, LockStatus::Held},
      {"one holding words, six minutes old", "locked\n", 360, LockStatus::Taken},
      {"one holding a number and more", ended + " more\n", 0, LockStatus::Held},
      // Zero and negative numbers name process groups: no holder, so only the age counts.
      {"one naming a process group that is gone", "-" + ended + "\n", 0, LockStatus::Held},
      {"one naming every process, six minutes old", "-1\n", 360, LockStatus::Taken},
      {"one naming process 0, six minutes old", "0\n", 360, LockStatus::Taken},
      {"one holding a number in binary", std::string("\x39\x30\0\0", 4), 0, LockStatus::Held},
      {"one holding a number too large", "99999999999999999999\n", 0, LockStatus::Held},
  };
  for (const Case& c : cases) {
    RewriteBox box;
    box.tree.WriteFile("BOX", NewsMail(1));
    box.tree.WriteFile("BOX.lock", c.content);
    if (c.age > 0) box.tree.SetModified("BOX.lock", std::time(nullptr) - c.age);
    DotLock lock;
    EXPECT_EQ(lock.Take(box.files, "C:\\BOX"), c.status) << c.what;
    EXPECT_EQ(box.tree.ReadFile("BOX.lock"), c.status == LockStatus::Taken ? ours : c.content)
        << c.what;
    lock.Release();
    const std::vector<std::string> left{"BOX", "BOX.lock"};
    EXPECT_EQ(box.Names(), c.status == LockStatus::Held ? left : std::vector<std::string>{"BOX"})
        << c.what;
  }
}

// Two programs find the same stale lock at once. The first takes it over; the second, about to
// move it aside, finds the first's lock in its place, leaves it there and is refused.
TEST(DotLocks, OfTwoTakingOverTheSameStaleLockOnlyTheFirstHoldsIt) {
  RewriteBox box;
  auto faults = std::make_shared<WriteFaults>();
  box.files.InjectFaults(faults);
  box.tree.WriteFile("BOX", NewsMail(1));
  box.tree.WriteFile("BOX.lock", std::to_string(EndedProcess()) + "\n");
  DotLock first, second;
  ino_t made = 0;
  faults->RunBefore(WriteFaults::Call::Rename, 1, [&] {
    EXPECT_EQ(first.Take(box.files, "C:\\BOX"), LockStatus::Taken);
    made = InodeOf(box.tree.Path("BOX.lock"));
  });
  EXPECT_EQ(second.Take(box.files, "C:\\BOX"), LockStatus::Held);
  EXPECT_EQ(InodeOf(box.tree.Path("BOX.lock")), made);
  second.Release();
  EXPECT_EQ(box.Names(), (std::vector<std::string>{"BOX", "BOX.lock"}));
  first.Release();
  EXPECT_EQ(box.Names(), std::vector<std::string>{"BOX"});
}

// A stale lock that cannot be moved away keeps the mailbox locked; a lock that another program
// put in place of ours meanwhile is not removed when we let go of ours.
TEST(DotLocks, OnlyTheLockItselfIsEverRemoved) {
  RewriteBox box;
  auto faults = std::make_shared<WriteFaults>();
  box.files.InjectFaults(faults);
  box.tree.WriteFile("BOX", NewsMail(1));
  const std::string stale = std::to_string(EndedProcess()) + "\n";
  box.tree.WriteFile("BOX.lock", stale);
  faults->FailAt(WriteFaults::Call::Rename, 1);
  DotLock lock;
  EXPECT_EQ(lock.Take(box.files, "C:\\BOX"), LockStatus::Held);
  EXPECT_EQ(box.tree.ReadFile("BOX.lock"), stale);

  ASSERT_EQ(lock.Take(box.files, "C:\\BOX"), LockStatus::Taken);
  std::filesystem::remove(box.tree.Path("BOX.lock"));
  const std::string others = std::to_string(getppid()) + "\n";
  box.tree.WriteFile("BOX.lock", others);
  lock.Release();
  EXPECT_EQ(box.tree.ReadFile("BOX.lock"), others);
}

}  // namespace
}  // namespace tolvar
