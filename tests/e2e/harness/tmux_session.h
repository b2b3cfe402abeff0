// The program in a pane of a private tmux server: keys are sent by tmux's key names and the
// pane is read with capture-pane. The server is killed at the end. Tests skip themselves when
// tmux is missing (see TmuxSession::Available).
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/harness/session_options.h"

namespace tolvar::e2e {

class TmuxSession {
 public:
  // Whether tmux can be run at all.
  static bool Available();

  // Starts a server of its own with the program in its only pane; `options.term` is the
  // terminal type inside tmux (tmux-256color, screen, ...). Throws std::runtime_error when
  // tmux fails.
  explicit TmuxSession(const SessionOptions& options);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // tmux key names, each one key: "F5", "C-F1", "PPage", "C-h", "Escape", "a".
  void SendKeys(const std::vector<std::string>& keyNames);
  // Text typed as it is.
  void SendText(std::string_view text);

  // The pane's rows as tmux shows them: trailing blanks are gone.
  std::vector<std::string> Capture() const;
  // Row 1-based; empty outside the pane.
  std::string RowText(int row) const;
  std::string ScreenText() const;

  // Polls the pane until `done` holds for its rows; false when the time runs out first.
  bool WaitUntil(const std::function<bool(const std::vector<std::string>&)>& done,
                 std::chrono::milliseconds timeout = kWaitTimeout);
  bool WaitForText(std::string_view text, std::chrono::milliseconds timeout = kWaitTimeout);
  bool WaitForRow(int row, std::string_view text, std::chrono::milliseconds timeout = kWaitTimeout);
  // The program's exit status once it has ended; none while it runs.
  std::optional<int> WaitExit(std::chrono::milliseconds timeout = kWaitTimeout);

  void Resize(int rows, int columns);

 private:
  // Runs a tmux command on this server; its output, or std::runtime_error when it fails.
  std::string Tmux(std::vector<std::string> args) const;

  std::string directory_;  // private to this session: socket and configuration
  std::string socket_;
  std::string statusFile_;
  std::vector<std::string> environment_;
  bool serverStarted_ = false;
};

}  // namespace tolvar::e2e
