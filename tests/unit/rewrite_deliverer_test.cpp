// A mail deliverer beside a rewrite, as one works on a user's inbox: it opened the Mailfile
// before the rewrite locked it, finds itself kept out by the rewrite's locks whichever kind it
// takes, and appends once they are released. Its message must land in the Mailfile: the file
// it opened is still the Mailfile when the rewrite is done.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "rewrite/rewrite.h"
#include "rewrite/rewrite_text.h"
#include "support/rewrite_box.h"

namespace tolvar {
namespace {

using testing::NewsMail;
using testing::RewriteBox;
using testing::TestMail;
using M = ItemMark;

enum class LockKind { Fcntl, Flock, DotLock };

// A child process that delivers one message to `path`, told what to do through a pipe: 't' to
// try its lock without waiting (it answers 'h' when another holds it, 'f' when it is free), 'g'
// to lock, append and leave.
class Deliverer {
 public:
  Deliverer(const std::string& path, LockKind kind, const std::string& message) {
    int toChild[2], fromChild[2];
    EXPECT_EQ(pipe(toChild), 0);
    EXPECT_EQ(pipe(fromChild), 0);
    pid_ = fork();
    if (pid_ == 0) {
      close(toChild[1]);
      close(fromChild[0]);
      Run(path, kind, message, toChild[0], fromChild[1]);
    }
    close(toChild[0]);
    close(fromChild[1]);
    to_ = toChild[1];
    from_ = fromChild[0];
    EXPECT_EQ(Answer(), 'o');  // it has the Mailfile open
  }
  ~Deliverer() {
    close(to_);
    close(from_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  char Tell(char what) {
    EXPECT_EQ(write(to_, &what, 1), 1);
    return what == 'g' ? Finish() : Answer();
  }

 private:
  char Answer() {
    char answer = 0;
    return read(from_, &answer, 1) == 1 ? answer : 0;
  }
  char Finish() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 'd' : 'x';
  }

  [[noreturn]] static void Run(const std::string& path, LockKind kind, const std::string& message,
                               int commands, int answers) {
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND);
    if (fd < 0 || write(answers, "o", 1) != 1) _exit(1);
    for (char command; read(commands, &command, 1) == 1;) {
      if (command == 't') {
        const bool held = !Lock(path, kind, fd, false);
        if (!held) Unlock(path, kind, fd);
        if (write(answers, held ? "h" : "f", 1) != 1) _exit(1);
      } else if (command == 'g') {
        if (!Lock(path, kind, fd, true)) _exit(2);
        const bool written =
            write(fd, message.data(), message.size()) == static_cast<ssize_t>(message.size());
        Unlock(path, kind, fd);
        _exit(written ? 0 : 3);
      }
    }
    _exit(4);
  }
  static bool Lock(const std::string& path, LockKind kind, int fd, bool wait) {
    switch (kind) {
      case LockKind::Fcntl: {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        return fcntl(fd, wait ? F_SETLKW : F_SETLK, &lock) == 0;
      }
      case LockKind::Flock:
        return flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) == 0;
      case LockKind::DotLock: {
        // The rewrite's dot-lock is gone once it is done: one try is a wait here.
        const int lock = open((path + ".lock").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (lock < 0) return false;
        close(lock);
        return true;
      }
    }
    return false;
  }
  static void Unlock(const std::string& path, LockKind kind, int fd) {
    if (kind == LockKind::Fcntl) {
      struct flock lock {};
      lock.l_type = F_UNLCK;
      lock.l_whence = SEEK_SET;
      fcntl(fd, F_SETLK, &lock);
    } else if (kind == LockKind::Flock) {
      flock(fd, LOCK_UN);
    } else {
      unlink((path + ".lock").c_str());
    }
  }

  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
};

// Some megabytes of mail: every tenth mail marked =d=.
std::vector<TestMail> ManyMails() {
  std::vector<TestMail> mails;
  for (int n = 1; n <= 300; ++n) {
    std::string text = NewsMail(n);
    text.insert(text.size() - 3, std::string(10000, static_cast<char>('a' + n % 26)) + "\r\n");
    mails.push_back({text, n, n % 10 == 0 ? M::Delete : M::None});
  }
  return mails;
}

TEST(RewriteDeliverer, AMessageDeliveredDuringARewriteLandsInTheMailfile) {
  const std::pair<LockKind, const char*> kinds[] = {
      {LockKind::Fcntl, "fcntl"}, {LockKind::Flock, "flock"}, {LockKind::DotLock, "dot-lock"}};
  for (const auto& [kind, name] : kinds) {
    for (const auto& [action, key] : {std::pair{ListAction::DropDeletedAndReload, "F5"},
                                      std::pair{ListAction::ExtractKeptAndReload, "F8"}}) {
      RewriteBox box;
      const std::vector<TestMail> mails = ManyMails();
      RewriteRequest request = box.WriteMailfile("M.TXT", "M.T_X", mails, action);
      if (JoinsTarget(action)) request.joinTarget = "C:\\T.TXT";
      const std::string delivered = NewsMail(999);
      Deliverer deliverer(box.tree.Path("M.TXT"), kind, delivered);
      char whileLocked = 0;
      request.atStep = [&](std::string_view step) {
        if (step == "locked") whileLocked = deliverer.Tell('t');
      };
      ASSERT_EQ(box.Run(request).outcome, RewriteOutcome::Done) << name;
      EXPECT_EQ(whileLocked, 'h') << name << ": the rewrite's lock keeps the deliverer out";
      EXPECT_EQ(deliverer.Tell('g'), 'd') << name;

      // Checked against the mails the test wrote: the kept ones, then the one delivered.
      std::string expected;
      for (const TestMail& mail : mails)
        if (mail.mark != M::Delete) expected += mail.text;
      EXPECT_EQ(box.tree.ReadFile("M.TXT"), expected + delivered) << name << ", " << key;
    }
  }
}

// A second copy of the program that rewrites the same Mailfile while the first one holds it
// is refused, and writes nothing; the first one's rewrite is whole.
TEST(RewriteDeliverer, ASecondCopysRewriteWaitsForTheFirst) {
  RewriteBox box;
  const std::vector<TestMail> mails = ManyMails();
  RewriteRequest first =
      box.WriteMailfile("M.TXT", "M.T_X", mails, ListAction::DropDeletedAndReload);
  RewriteRequest second = first;
  second.items[0].mark = M::Delete;
  RewriteResult secondResult;
  first.atStep = [&](std::string_view step) {
    if (step == "locked") secondResult = box.Run(second);
  };
  ASSERT_EQ(box.Run(first).outcome, RewriteOutcome::Done);
  EXPECT_EQ(secondResult.outcome, RewriteOutcome::Refused);
  EXPECT_EQ(secondResult.message, "M.TXT is locked by another program: nothing written");
  std::string expected;
  for (const TestMail& mail : mails)
    if (mail.mark != M::Delete) expected += mail.text;
  EXPECT_EQ(box.tree.ReadFile("M.TXT"), expected);
}

}  // namespace
}  // namespace tolvar
