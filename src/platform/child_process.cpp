/*
 * Starts programs with fork and execve, waits for them, and can relay their output while keeping
 * its tail. RunInForeground joins the parts: it ignores the keyboard signals here, StartChild
 * forks, BecomeProgram sets up signals and descriptors in the child, and the parent relays output
 * before it collects the exit status. A second pipe, closed by a successful exec, tells StartChild
 * of one that failed.
 */
#include "platform/child_process.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvar {

namespace {

// The pointers reach into `strings`, which must stay alive and unchanged while they are used; the
// null at the end is how execve finds the end of the list.
std::vector<char*> PointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

std::vector<std::string> EnvironmentEntries(const Environment& env) {
  std::vector<std::string> entries;
  for (const auto& [name, value] : env.All()) entries.push_back(name + "=" + value);
  return entries;
}

// Runs in the child between fork and exec: only async-signal-safe calls. The exec error is
// sent through `errorFd`, which the exec closes when it succeeds.
[[noreturn]] void BecomeProgram(char* const* argv, char* const* envp, const ChildOptions& options,
                                int nullFd, int errorFd) {
  // An ignored signal stays ignored across an exec, so without this the program could not be
  // interrupted from the keyboard.
  if (options.foreground) options.foreground->RestoreInChild();
  if (options.stdinFd > 0) dup2(options.stdinFd, STDIN_FILENO);
  if (options.stdoutFd >= 0) dup2(options.stdoutFd, STDOUT_FILENO);
  // Comes after stdoutFd, so discarding wins when both are set.
  if (nullFd >= 0) {
    dup2(nullFd, STDOUT_FILENO);
    dup2(nullFd, STDERR_FILENO);
  }
  if (!options.workingDirectory || chdir(options.workingDirectory) == 0)
    execve(argv[0], argv, envp);
  int error = errno;
  ssize_t ignored = write(errorFd, &error, sizeof error);
  (void)ignored;
  _exit(127);
}

// True when the child reported through `errorFd` that its exec failed.
bool ExecFailed(int errorFd) {
  int error = 0;
  ssize_t got;
  do {
    got = read(errorFd, &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  // Zero bytes is the end of file left by an exec that closed the pipe; anything read is the
  // child's errno.
  return got > 0;
}

void WriteAll(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t put = write(fd, bytes, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;  // nowhere to show it: it is still kept
    bytes += put;
    size -= static_cast<size_t>(put);
  }
}

// Passes what comes through `fd` on to standard output until every writer has closed it,
// keeping its end in `kept`; closes `fd`.
void RelayOutput(int fd, std::string& kept) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    WriteAll(STDOUT_FILENO, buffer, static_cast<size_t>(got));
    kept.append(buffer, static_cast<size_t>(got));
    // Trimming only beyond twice the limit avoids moving the kept bytes on each read; the last
    // trim after the loop brings them down to the limit.
    if (kept.size() > 2 * kKeptOutputBytes) kept.erase(0, kept.size() - kKeptOutputBytes);
  }
  if (kept.size() > kKeptOutputBytes) kept.erase(0, kept.size() - kKeptOutputBytes);
  close(fd);
}

}  // namespace

ForegroundSignals::ForegroundSignals() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &oldInterrupt_);
  sigaction(SIGQUIT, &ignore, &oldQuit_);
}

ForegroundSignals::~ForegroundSignals() { RestoreInChild(); }

void ForegroundSignals::RestoreInChild() const {
  sigaction(SIGINT, &oldInterrupt_, nullptr);
  sigaction(SIGQUIT, &oldQuit_, nullptr);
}

pid_t StartChild(const std::vector<std::string>& argv, const Environment& env,
                 const ChildOptions& options) {
  if (argv.empty()) return -1;
  std::vector<std::string> argStrings = argv;
  std::vector<std::string> envStrings = EnvironmentEntries(env);
  // Built before the fork, since allocating memory in the child is not async-signal-safe.
  std::vector<char*> argPointers = PointersTo(argStrings);
  std::vector<char*> envPointers = PointersTo(envStrings);

  int errorPipe[2];
  if (pipe2(errorPipe, O_CLOEXEC) != 0) return -1;
  int nullFd = options.discardOutput ? open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;

  pid_t pid = fork();
  if (pid == 0)
    BecomeProgram(argPointers.data(), envPointers.data(), options, nullFd, errorPipe[1]);
  // Must come before ExecFailed: while this copy of the write end is open, its read would never
  // see the end of file.
  close(errorPipe[1]);
  if (nullFd >= 0) close(nullFd);
  if (pid > 0 && ExecFailed(errorPipe[0])) {
    // Collects the child that could not exec, which would otherwise stay a zombie, as the caller
    // gets no pid to wait for.
    WaitForChild(pid);
    pid = -1;
  }
  close(errorPipe[0]);
  return pid < 0 ? -1 : pid;
}

int WaitForChild(pid_t pid) {
  int status = 0;
  pid_t done;
  do {
    done = waitpid(pid, &status, 0);
  } while (done < 0 && errno == EINTR);
  if (done < 0) return -1;
  // A death by signal is told apart from an exit as shells do it: SIGKILL, 9, gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

int RunInForeground(const std::vector<std::string>& argv, const Environment& env,
                    const std::string& workingDirectory, std::string* output) {
  // Lives until the function returns, so the signals stay ignored through the wait as well.
  ForegroundSignals shielded;
  ChildOptions options;
  options.foreground = &shielded;
  if (!workingDirectory.empty()) options.workingDirectory = workingDirectory.c_str();
  int outputPipe[2] = {-1, -1};
  if (output && pipe2(outputPipe, O_CLOEXEC) != 0) return -1;
  options.stdoutFd = outputPipe[1];
  pid_t pid = StartChild(argv, env, options);
  if (output) {
    // The child has its own copy; with this one open the relay would never reach the end of file.
    close(outputPipe[1]);
    if (pid < 0)
      close(outputPipe[0]);
    else
      RelayOutput(outputPipe[0], *output);
  }
  // Waiting comes after the relay: a child that filled the pipe with nobody reading would block
  // and never exit.
  return pid < 0 ? -1 : WaitForChild(pid);
}

}  // namespace tolvar
