/*
 * Runs a test body under an identity that file permissions apply to. A non-root caller runs it
 * directly; root gives the tree away, forks, drops its rights in the child and reads the outcome
 * from the exit status.
 */
#include "support/unprivileged_user.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace tolvar::testing {
namespace {

constexpr uid_t kNobodyId = 65534;

void HandOver(const ScratchDirectory& tree, uid_t uid, gid_t gid) {
  namespace fs = std::filesystem;
  // lchown changes a link itself, not its target, which could lie outside the tree.
  ASSERT_EQ(lchown(tree.Root().c_str(), uid, gid), 0);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(tree.Root()))
    ASSERT_EQ(lchown(entry.path().c_str(), uid, gid), 0) << entry.path();
}

}  // namespace

void AsUnprivilegedUser(const ScratchDirectory& tree, const std::function<void()>& body) {
  if (geteuid() != 0) {
    body();
    return;
  }
  const passwd* nobody = getpwnam("nobody");
  const uid_t uid = nobody ? nobody->pw_uid : kNobodyId;
  const gid_t gid = nobody ? nobody->pw_gid : kNobodyId;
  HandOver(tree, uid, gid);
  // A failed ASSERT in HandOver only leaves HandOver, so it is checked again here.
  if (::testing::Test::HasFatalFailure()) return;
  // Output still buffered at the fork would be printed by both processes.
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // Groups and gid go first, because after setuid the process may no longer change them.
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(2);
    body();
    std::fflush(nullptr);
    // Failures recorded in the child stay in its memory, so the exit status carries them: 1 for a
    // failed body, 2 for a failed change of user.
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the test's body failed as uid " << uid << " (wait status " << status << ")";
}

}  // namespace tolvar::testing
