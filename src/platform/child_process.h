// Host programs started as child processes: the exec failure of a child is told apart from
// a program that ran and exited with 127, and the program survives a Ctrl+C meant for the
// child.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/environment.h"

namespace tolvar {

// While one lives, SIGINT and SIGQUIT are ignored by the program; the dispositions it had
// before come back when it goes.
class ForegroundSignals {
 public:
  ForegroundSignals();
  ~ForegroundSignals();
  ForegroundSignals(const ForegroundSignals&) = delete;
  ForegroundSignals& operator=(const ForegroundSignals&) = delete;

  // Gives the calling process the dispositions from before; async-signal-safe, for a child
  // between fork and exec.
  void RestoreInChild() const;

 private:
  struct sigaction oldInterrupt_ {};
  struct sigaction oldQuit_ {};
};

struct ChildOptions {
  int stdinFd = -1;                               // becomes the child's standard input when >= 0
  int stdoutFd = -1;                              // becomes its standard output when >= 0
  bool discardOutput = false;                     // standard output and error go to /dev/null
  const ForegroundSignals* foreground = nullptr;  // dispositions the child gets back
  const char* workingDirectory = nullptr;         // the child starts there; null: ours
};

// Starts argv[0], a host path, with `env` as its whole environment. The child's pid, or -1
// when it could not be started (no such program, not executable, out of processes).
pid_t StartChild(const std::vector<std::string>& argv, const Environment& env,
                 const ChildOptions& options = {});

// Waits for the child to end, through interruptions. Its exit status, 128 + the signal that
// ended it, or -1 when it cannot be waited for.
int WaitForChild(pid_t pid);

// The most of a child's standard output that RunInForeground keeps: its end.
inline constexpr size_t kKeptOutputBytes = 4096;

// Starts argv[0] and waits for it with the program shielded from SIGINT and SIGQUIT; -1 when
// it could not be started (a working directory it cannot enter included; "" is ours). With
// `output`, the child's standard output passes through the program on to its own, and the
// last kKeptOutputBytes of it are kept there.
int RunInForeground(const std::vector<std::string>& argv, const Environment& env,
                    const std::string& workingDirectory = {}, std::string* output = nullptr);

}  // namespace tolvar
