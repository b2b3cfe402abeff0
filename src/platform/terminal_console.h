// The console on a real terminal, through ncursesw: the grid is shown in the terminal's left
// 80 columns and keys are read and decoded into DOS keys.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_painter.h"

struct screen;  // curses' SCREEN

namespace tolvar {

// The terminal went away (hang-up) while a key was awaited.
struct TerminalGone : std::runtime_error {
  TerminalGone() : std::runtime_error("the terminal is gone") {}
};

class TerminalConsole : public Console {
 public:
  // Takes over the terminal on standard input and output, with as many rows as it has. Null,
  // with the reason in `error`, when there is no terminal or its type is unknown; the
  // terminal is then left untouched.
  static std::unique_ptr<TerminalConsole> Open(std::string& error);
  ~TerminalConsole() override;

  // The terminal's width; the program draws into its left 80 columns.
  int TerminalColumns() const;

  // Both show the grid first.
  Key WaitKey() override;
  std::optional<Key> WaitKeyOrResize() override;
  std::optional<Key> PollKey() override;
  void FlushKeys() override;
  void Refresh() override { Present(); }
  int64_t ClockMilliseconds() override;
  void Beep(int hz, int ticks) override;
  void Suspend() override;
  void Resume() override;

 private:
  explicit TerminalConsole(screen* terminal);
  // None when nothing is waiting (without `wait`), or at a resize with `untilResize`.
  std::optional<Key> ReadKey(bool wait, bool untilResize = false);
  std::optional<TerminalInput> ReadInput(bool wait);
  // Sends the cells that differ from what the terminal shows, then the cursor, in one write.
  void Present();
  // Forgets what the terminal shows and draws everything again.
  void Repaint();
  void FollowResize();
  // 0 hides the cursor, 2 shows it (as a block where the terminal can).
  void SetCursorMode(int mode);
  // The terminal's own attributes and colours again, before curses or an outside program
  // writes to it. Curses is never told where the painter left the cursor: it moves the
  // cursor only from scratch (clearing the screen, leaving for the bottom row).
  void RestoreTerminalLook();
  void Send(const std::string& bytes);

  screen* terminal_;
  TerminalPainter painter_;
  TerminalKeyDecoder decoder_;
  TerminalKeyReader reader_;
  std::vector<Cell> shown_;  // what the terminal shows; empty when not known
  std::string output_;
  int cursorMode_ = -1;  // curs_set's last mode
};

}  // namespace tolvar
