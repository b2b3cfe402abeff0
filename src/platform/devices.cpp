#include "platform/devices.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <optional>

#include "platform/child_process.h"
#include "platform/shell.h"
#include "text/basic_text.h"

namespace tolvar {

namespace {

constexpr std::array<std::string_view, 8> kPorts = {"LPT1", "LPT2", "LPT3", "LPT4",
                                                    "COM1", "COM2", "COM3", "COM4"};

// "lpt2:" -> "LPT2"; nothing for a name that is no port.
std::optional<std::string> PortName(std::string_view port) {
  std::string_view name = Trim(port);
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  std::string upper = ToUpper(name);
  for (std::string_view known : kPorts)
    if (upper == known) return upper;
  return std::nullopt;
}

bool SigpipePending() {
  sigset_t pending;
  sigpending(&pending);
  return sigismember(&pending, SIGPIPE) == 1;
}

// Writes everything, or false. A reader that went away gives false instead of a SIGPIPE
// that would end the program: the signal is blocked around the write and the one the write
// raised is taken off again.
bool WriteWithoutSigpipe(int fd, std::string_view data) {
  sigset_t pipeOnly, before;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  sigprocmask(SIG_BLOCK, &pipeOnly, &before);
  bool pendingBefore = SigpipePending();
  bool ok = true;
  while (!data.empty()) {
    ssize_t written = write(fd, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      ok = false;
      break;
    }
    data.remove_prefix(static_cast<size_t>(written));
  }
  if (!ok && errno == EPIPE && !pendingBefore && sigismember(&before, SIGPIPE) == 0) {
    const timespec now{};
    sigtimedwait(&pipeOnly, nullptr, &now);
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return ok;
}

// Output to a descriptor: an appended file, or a pipe into a command whose end it waits for.
class DescriptorPrinter : public PrinterStream {
 public:
  DescriptorPrinter(int fd, pid_t child) : fd_(fd), child_(child) {}
  ~DescriptorPrinter() override { Close(); }
  DescriptorPrinter(const DescriptorPrinter&) = delete;
  DescriptorPrinter& operator=(const DescriptorPrinter&) = delete;

  bool Write(std::string_view data) override {
    if (fd_ < 0 || failed_) return false;
    failed_ = !WriteWithoutSigpipe(fd_, data);
    return !failed_;
  }

  bool WritesInto(const File& file) const override {
    struct stat mine {};
    struct stat theirs {};
    return fd_ >= 0 && fstat(fd_, &mine) == 0 && fstat(file.Descriptor(), &theirs) == 0 &&
           mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
  }

  // A failed write, a failed close or a command that did not exit with 0 all count.
  bool Close() override {
    if (fd_ >= 0) {
      if (close(fd_) != 0) failed_ = true;
      fd_ = -1;
    }
    if (child_ > 0) {
      if (WaitForChild(child_) != 0) failed_ = true;
      child_ = -1;
    }
    return !failed_;
  }

 private:
  int fd_;
  pid_t child_;
  bool failed_ = false;
};

// A file, created when missing, written at its end. A FIFO without a reader or a device that
// does not answer is a printer that is off: the open does not wait for it. A symbolic link
// at the name is not followed, so the output cannot be led into another file.
std::unique_ptr<PrinterStream> OpenAppended(const std::string& path) {
  int fd =
      open(path.c_str(),
           O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, 0666);
  if (fd < 0) return nullptr;
  struct stat info {};
  int flags = fcntl(fd, F_GETFL);
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode) || flags < 0 ||
      fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    return nullptr;
  }
  return std::make_unique<DescriptorPrinter>(fd, -1);
}

// A host command line fed on its standard input. Its own output would land on the program's
// screen, so it goes to /dev/null; its exit status tells whether printing worked.
std::unique_ptr<PrinterStream> OpenPipe(const std::string& commandLine, const Environment& env) {
  if (Trim(commandLine).empty()) return nullptr;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return nullptr;
  ChildOptions options;
  options.stdinFd = fds[0];
  options.discardOutput = true;
  pid_t child = StartChild({"/bin/sh", "-c", commandLine}, env, options);
  close(fds[0]);
  if (child < 0) {
    close(fds[1]);
    return nullptr;
  }
  return std::make_unique<DescriptorPrinter>(fds[1], child);
}

}  // namespace

std::unique_ptr<PrinterStream> Devices::OpenPrinter(std::string_view port) const {
  std::optional<std::string> name = PortName(port);
  if (!name) return nullptr;
  std::optional<std::string> target = env_.Get("TOLVAR_" + *name);
  if (!target) {
    if (*name != "LPT1") return nullptr;
    std::optional<std::string> lpr = Shell(env_).FindOnPath("lpr");
    return lpr ? OpenPipe(QuoteForShell(*lpr), env_) : nullptr;
  }
  if (target->empty()) return nullptr;
  if (target->front() == '|') return OpenPipe(target->substr(1), env_);
  return OpenAppended(*target);
}

}  // namespace tolvar
