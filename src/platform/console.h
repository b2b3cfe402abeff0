// The text console: an 80-column grid of character cells with colours and a cursor, and the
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

// One column of the grid. A wide character takes two cells: its own (width 2) and the one
// after it (width 0, its right half), which is never shown apart from it.
struct Cell {
  char32_t ch = U' ';  // the glyph shown
  uint8_t fg = 7;      // DOS colours 0..15
  uint8_t bg = 0;
  uint8_t width = 1;
  char32_t mark = 0;  // a combining character drawn over ch; 0 for none
  bool operator==(const Cell&) const = default;
};

class Console {
 public:
  static constexpr int kColumns = 80;

  explicit Console(int rows);
  virtual ~Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Rows the grid has: the most the display has had, so that a display made smaller and
  // then larger again shows every row as it was drawn meanwhile. A row count above it
  // cannot be shown.
  int Rows() const { return rows_; }
  // Rows the display shows now.
  int DisplayRows() const { return displayRows_; }

  // Positions are 1-based. Locate fails, and changes nothing, outside the grid.
  bool Locate(int row, int column);
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  void ShowCursor(bool visible) { cursorVisible_ = visible; }
  bool CursorVisible() const { return cursorVisible_; }

  void SetColor(int fg, int bg);
  int Foreground() const { return fg_; }
  int Background() const { return bg_; }

  // Text at the cursor in the current colours; a line that reaches column 80 continues on
  // the next row, and the screen scrolls up below the last row. A screen text is CP437, as
  // the program's texts and typed text are, or UTF-8 when it holds UTF-8, as host names do
  // (ScreenTextEncoding). A wide character never breaks a row: one that would begin in
  // column 80 is shown as a blank there. A combining character goes over the one before it.
  void Print(std::string_view text);
  // Characters shown as they are (glyphs, without control codes).
  void Print(std::u32string_view chars);
  void PrintAt(int row, int column, std::string_view text);
  void PrintAt(int row, int column, std::u32string_view chars);
  void NewLine();
  void PrintLine(std::string_view text) {
    Print(text);
    NewLine();
  }
  // Fills the screen with the current background; cursor to row 1, column 1.
  void ClearScreen();
  // Cursor to column 1 of the row, 80 blanks in the current colours, cursor stays at column 1.
  void ClearRow(int row);

  Cell At(int row, int column) const;
  // The row's 80 cells as CP437 bytes: "?" for a character CP437 has no glyph for, a blank
  // for the right half of a wide one.
  std::string RowText(int row) const;
  // The row in UTF-8 as a terminal shows it: a wide character once, marks after their
  // characters.
  std::string RowUtf8(int row) const;

  // Line input at the cursor: echoes what is typed, returns it at ENTER. Left, Right, Home,
  // End, Backspace and Del edit; ESC empties the line.
  std::string ReadLine(std::string_view prompt, size_t maxLength = 255);
  // The same, except that ESC on an empty line gives up: none.
  std::optional<std::string> ReadAnswer(std::string_view prompt, size_t maxLength = 255);
  // Line input that begins with the text `offered`, the cursor after it: a character typed
  // first replaces it, an editing key keeps it. ESC gives up at once: none.
  std::optional<std::string> ReadOffered(std::string_view prompt, std::string_view offered,
                                         size_t maxLength = 255);

  virtual Key WaitKey() = 0;
  // The same, except that a change of the display's size ends the wait, the grid following
  // it: none then, so that a screen that follows the height draws itself anew at once.
  virtual std::optional<Key> WaitKeyOrResize() = 0;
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
  // The display changed size: the grid grows with it and keeps every row it has.
  void ResizeGrid(int rows);
  const std::vector<Cell>& Grid() const { return cells_; }

 private:
  size_t IndexOf(int row, int column) const {
    return static_cast<size_t>((row - 1) * kColumns + (column - 1));
  }
  // The cell to write at (row, column): a wide character it is half of leaves a blank in
  // its other half.
  Cell& CellToWrite(int row, int column);
  // Writes a character of `width` columns in the current colours.
  void WriteCell(int row, int column, char32_t ch, uint8_t width = 1);
  void PutChar(char32_t ch);
  void AdvanceColumn();
  void ScrollUp();
  // What ESC does in line input.
  enum class Escape { Empties, GivesUpWhenEmpty, GivesUp };
  std::optional<std::string> EditLine(std::string_view prompt, size_t maxLength, Escape escape,
                                      std::string_view offered = {});

  int rows_;
  int displayRows_;
  std::vector<Cell> cells_;
  int row_ = 1;
  int column_ = 1;
  bool pendingWrap_ = false;  // column 80 was written; the next character goes to a new row
  int lastColumn_ = 0;        // where the last character was printed on the cursor's row
  bool cursorVisible_ = true;
  uint8_t fg_ = 7;
  uint8_t bg_ = 0;
};

}  // namespace tolvar
