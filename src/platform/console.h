// The text console: an 80-column grid of CP437 cells with colours and a cursor, and the
// keyboard. The grid and all drawing live here; a back end only shows the grid and
// delivers keys (the terminal, or the headless one that tests script).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key.h"

namespace tolvar {

struct Cell {
  uint8_t ch = ' ';
  uint8_t fg = 7;  // DOS colours 0..15
  uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};

class Console {
 public:
  static constexpr int kColumns = 80;

  explicit Console(int rows);
  virtual ~Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Rows the display has; a row count above it cannot be shown.
  int Rows() const { return rows_; }

  // Positions are 1-based. Locate fails, and changes nothing, outside the display.
  bool Locate(int row, int column);
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  void ShowCursor(bool visible) { cursorVisible_ = visible; }
  bool CursorVisible() const { return cursorVisible_; }

  void SetColor(int fg, int bg);
  int Foreground() const { return fg_; }
  int Background() const { return bg_; }

  // Text at the cursor in the current colours; a line that reaches column 80 continues on
  // the next row, and the screen scrolls up below the last row.
  void Print(std::string_view cp437);
  void PrintAt(int row, int column, std::string_view cp437);
  void NewLine();
  void PrintLine(std::string_view cp437) {
    Print(cp437);
    NewLine();
  }
  // Fills the screen with the current background; cursor to row 1, column 1.
  void ClearScreen();
  // Cursor to column 1 of the row, 80 blanks in the current colours, cursor stays at column 1.
  void ClearRow(int row);

  Cell At(int row, int column) const;
  std::string RowText(int row) const;  // the row's 80 characters

  // Line input at the cursor: echoes what is typed, returns it at ENTER. Left, Right, Home,
  // End, Backspace and Del edit; ESC empties the line.
  std::string ReadLine(std::string_view prompt, size_t maxLength = 255);

  virtual Key WaitKey() = 0;
  virtual std::optional<Key> PollKey() = 0;
  // Drops the keys typed and not yet read.
  virtual void FlushKeys() = 0;
  // Shows the grid now. A back end otherwise shows it only when a key is awaited, so work
  // that reads no key for a while calls this first.
  virtual void Refresh() = 0;
  // Milliseconds on a clock that never goes back, for work that tells how far it got.
  virtual int64_t ClockMilliseconds() = 0;
  virtual void Beep(int hz, int ticks) = 0;
  // Gives the terminal to an outside program, and takes it back with the screen drawn again.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;

 protected:
  // The display changed size: the grid keeps what fits.
  void ResizeGrid(int rows);
  const std::vector<Cell>& Grid() const { return cells_; }

 private:
  Cell& CellAt(int row, int column) { return cells_[(row - 1) * kColumns + (column - 1)]; }
  void PutChar(uint8_t ch);
  void ScrollUp();

  int rows_;
  std::vector<Cell> cells_;
  int row_ = 1;
  int column_ = 1;
  bool pendingWrap_ = false;  // column 80 was written; the next character goes to a new row
  bool cursorVisible_ = true;
  uint8_t fg_ = 7;
  uint8_t bg_ = 0;
};

}  // namespace tolvar
