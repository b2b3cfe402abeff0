/*
 * Runs the program in a detached tmux session on a private server, so that it is tested inside a
 * real multiplexer. Each action is a tmux command started as its own process: Tmux adds the
 * private socket, RunCommand collects the output, and a failure becomes an exception. The screen
 * is not pushed to the test, so the waits capture the pane again and again. The program's exit
 * status travels separately, through a file in the same private directory as the socket.
 */
#include "e2e/harness/tmux_session.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace tolvar::e2e {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The status stays -1 when the program could not be started, and is 128 plus the signal number
// when a signal ended it.
struct CommandResult {
  int status = -1;
  std::string output;  // standard output and error together
};

// Runs a program found on PATH, without a shell, and collects what it prints.
CommandResult RunCommand(std::vector<std::string> argv, std::vector<std::string> envp) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  // The actions run in order in the child: the pipe's ends are closed only after standard output
  // and error have been made copies of the writing end.
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

  std::vector<char*> args;
  for (std::string& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  std::vector<char*> env;
  for (std::string& entry : envp) env.push_back(entry.data());
  env.push_back(nullptr);

  pid_t child = -1;
  int spawned = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  // Closed before reading, or the parent's own copy would keep the pipe open and the loop below
  // would not see its end.
  close(pipeEnds[1]);
  CommandResult result;
  if (spawned != 0) {
    close(pipeEnds[0]);
    return result;
  }
  std::array<char, 4096> buffer;
  // Reads to the end before waiting for the child: one that prints more than the pipe holds would
  // block, and waiting first would never finish.
  for (;;) {
    ssize_t got = read(pipeEnds[0], buffer.data(), buffer.size());
    if (got > 0) {
      result.output.append(buffer.data(), static_cast<size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    break;
  }
  close(pipeEnds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

// A final newline adds no empty line, but empty lines between are kept: "a\n\nb\n" gives "a", ""
// and "b".
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

constexpr const char* kSession = "e2e";

std::string MakePrivateDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tolvar-tmux-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so the pattern is the result. The
  // directory is open to its owner only.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

}  // namespace

bool TmuxSession::Available() {
  SessionOptions none;
  // A missing tmux gives status -1 and not an exception, so this can be asked before deciding to
  // run a test.
  return RunCommand({"tmux", "-V"}, ProgramEnvironment(none, false)).status == 0;
}

TmuxSession::TmuxSession(const SessionOptions& options)
    : directory_(MakePrivateDirectory()),
      socket_(directory_ + "/socket"),
      statusFile_(directory_ + "/status"),
      environment_(ProgramEnvironment(options, false)) {
  const std::string config = directory_ + "/tmux.conf";
  // The temporary stream closes at the end of the statement, so the file is complete before tmux
  // reads it. With remain-on-exit the pane stays after the program ends, and its last screen can
  // still be captured.
  std::ofstream(config) << "set -sg escape-time 10\n"
                        << "set -g status off\n"
                        << "set -g remain-on-exit on\n"
                        << "set -g default-terminal '" << options.term << "'\n";
  std::vector<std::string> args = {"-f",          config,
                                   "new-session", "-d",
                                   "-s",          kSession,
                                   "-x",          std::to_string(options.columns),
                                   "-y",          std::to_string(options.rows)};
  if (!options.workingDirectory.empty()) {
    args.push_back("-c");
    args.push_back(options.workingDirectory);
  }
  for (const auto& [name, value] : options.environment) {
    args.push_back("-e");
    args.push_back(name + "=" + value);
  }
  // tmux does not always learn a dead pane's status, so a shell around the program writes it
  // to a file. The command is more than one word, so tmux runs it without a shell of its own.
  args.insert(args.end(), {"--", "/bin/sh", "-c", "status=$1; shift; \"$@\"; echo $? > \"$status\"",
                           "sh", statusFile_, options.program});
  // In the shell "sh" is $0 and the status file $1; after the shift "$@" is the program with these
  // arguments, each still one word even when it holds spaces.
  args.insert(args.end(), options.args.begin(), options.args.end());
  serverStarted_ = true;
  Tmux(args);
}

// The server goes first because its socket lies in the directory removed afterwards. Neither step
// may throw out of a destructor, so a failed command is caught and a removal error ignored.
TmuxSession::~TmuxSession() {
  if (serverStarted_) {
    try {
      Tmux({"kill-server"});
    } catch (const std::runtime_error&) {
      // the server is already gone
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

std::string TmuxSession::Tmux(std::vector<std::string> args) const {
  // The socket option must stand before the subcommand; it keeps each call away from a tmux server
  // the user may be running.
  args.insert(args.begin(), {"tmux", "-S", socket_});
  CommandResult result = RunCommand(args, environment_);
  if (result.status != 0) {
    std::string command;
    for (const std::string& arg : args) command += arg + " ";
    throw std::runtime_error(command + "failed: " + result.output);
  }
  return result.output;
}

// tmux reads these as key names, so "Enter" presses the key. SendText passes -l, and there the
// same word is typed as five letters.
void TmuxSession::SendKeys(const std::vector<std::string>& keyNames) {
  std::vector<std::string> args = {"send-keys", "-t", kSession};
  args.insert(args.end(), keyNames.begin(), keyNames.end());
  Tmux(args);
}

void TmuxSession::SendText(std::string_view text) {
  Tmux({"send-keys", "-t", kSession, "-l", std::string(text)});
}

std::vector<std::string> TmuxSession::Capture() const {
  return SplitLines(Tmux({"capture-pane", "-p", "-t", kSession}));
}

std::string TmuxSession::RowText(int row) const {
  std::vector<std::string> rows = Capture();
  if (row < 1 || row > static_cast<int>(rows.size())) return {};
  return rows[row - 1];
}

std::string TmuxSession::ScreenText() const {
  std::string text;
  for (const std::string& row : Capture()) text += row + "\n";
  return text;
}

bool TmuxSession::WaitUntil(const std::function<bool(const std::vector<std::string>&)>& done,
                            milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // The screen is captured before the clock is looked at, so even a zero timeout gets one check.
    // A tmux failure ends the wait with an exception, not with false.
    if (done(Capture())) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(20));
  }
}

bool TmuxSession::WaitForText(std::string_view text, milliseconds timeout) {
  return WaitUntil(
      [text](const std::vector<std::string>& rows) {
        for (const std::string& row : rows)
          if (row.find(text) != std::string::npos) return true;
        return false;
      },
      timeout);
}

bool TmuxSession::WaitForRow(int row, std::string_view text, milliseconds timeout) {
  return WaitUntil(
      [row, text](const std::vector<std::string>& rows) {
        return row >= 1 && row <= static_cast<int>(rows.size()) && rows[row - 1] == text;
      },
      timeout);
}

std::optional<int> TmuxSession::WaitExit(milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    std::ifstream written(statusFile_);
    std::string line;
    // Only a whole line: the shell may be writing it right now.
    if (std::getline(written, line) && !written.eof()) return std::stoi(line);
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(milliseconds(20));
  }
}

void TmuxSession::Resize(int rows, int columns) {
  Tmux(
      {"resize-window", "-t", kSession, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

}  // namespace tolvar::e2e
