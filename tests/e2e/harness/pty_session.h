// The program in a pseudo-terminal whose screen is kept by libvterm: keys go in as bytes, the
// screen is read back by row and cell. The child is always killed and reaped at the end.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "e2e/harness/session_options.h"

struct VTerm;
struct VTermScreen;

namespace tolvar::e2e {

// One cell as the terminal shows it.
struct ScreenCell {
  std::string text = " ";  // the glyph in UTF-8; empty for the right half of a wide one
  int width = 1;           // 2 for a wide character
  int fg = -1;             // palette index; -1 for the terminal's default colour
  int bg = -1;
  bool bold = false;
  bool reverse = false;

  // The DOS colour behind a palette index (bright shown as 8-15 or as bold); -1 for default.
  int DosForeground() const;
  int DosBackground() const;
};

class PtySession {
 public:
  // Starts the program; throws std::runtime_error when it cannot.
  explicit PtySession(const SessionOptions& options);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void Send(std::string_view bytes);

  // Reads the program's output until `done` holds; false when the time runs out first.
  bool WaitUntil(const std::function<bool(const PtySession&)>& done,
                 std::chrono::milliseconds timeout = kWaitTimeout);
  bool WaitForText(std::string_view text, std::chrono::milliseconds timeout = kWaitTimeout);
  // Until the row, without its trailing blanks, is exactly `text`.
  bool WaitForRow(int row, std::string_view text, std::chrono::milliseconds timeout = kWaitTimeout);
  // Reads output until the program asks for its next key: it sleeps reading its terminal,
  // every byte sent to it is read, and the screen holds all it wrote. For what shows no sign
  // of its own: a key that changes nothing, keys that must be dropped, the bytes a key sends.
  bool WaitForKeyRead(std::chrono::milliseconds timeout = kWaitTimeout);
  // The exit status (128 + signal number for a signal); none when it is still running.
  std::optional<int> WaitExit(std::chrono::milliseconds timeout = kWaitTimeout);

  // 1-based positions. A row in UTF-8, every column (a wide character once); RowText drops
  // trailing blanks.
  std::string Row(int row) const;
  std::string RowText(int row) const;
  bool Contains(std::string_view text) const;
  // All rows without trailing blanks, one per line: for failure messages.
  std::string ScreenText() const;
  ScreenCell Cell(int row, int column) const;
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  int CursorRow() const;
  int CursorColumn() const;
  bool CursorVisible() const { return cursorVisible_; }
  bool AlternateScreen() const { return alternateScreen_; }
  // The window title the program's output set; empty while none did.
  const std::string& Title() const { return title_; }
  // Every byte the program wrote.
  const std::string& Output() const { return output_; }

  // Resizes the terminal, which signals the program.
  void Resize(int rows, int columns);
  // Once the program asks for a key, blanks the screen and resizes the terminal, then waits
  // until the program paints it again: a sign that it follows the new size, which the screen
  // as it stood cannot give. (Curses sees a resize that comes while the program works only
  // at the next key.)
  bool ResizeAndWaitForRepaint(int rows, int columns,
                               std::chrono::milliseconds timeout = kWaitTimeout);
  // Closes the terminal as a closed window or a dropped line would.
  void HangUp();
  // Blanks the terminal's screen behind the program's back, so that only a full repaint
  // brings its contents back.
  void EraseDisplay();

 private:
  // Feeds what arrives within `timeout` to the terminal; false when nothing came.
  bool Pump(std::chrono::milliseconds timeout);
  // Sends what the terminal answered to the program's queries.
  void SendReplies();
  // Whether the program sleeps in a read of its terminal with nothing left there to read.
  bool AsksForKey() const;
  static int OnTermProp(int prop, void* value, void* self);
  bool Reap(int options);

  int rows_;
  int columns_;
  pid_t child_ = -1;
  int master_ = -1;
  std::string programSide_;  // the terminal's device as the program has it
  uint64_t bytesSent_ = 0;
  bool outputEnded_ = false;
  std::optional<int> exitStatus_;
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  bool alternateScreen_ = false;
  bool cursorVisible_ = true;
  std::string title_;
  std::string output_;
  std::string replies_;
};

}  // namespace tolvar::e2e
