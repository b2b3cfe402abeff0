// What a terminal is sent to show the console's grid: only the cells that changed since it
// was last sent, in one buffer, so that a page costs one write and curses repeats no work
// on each cell.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/terminal_colors.h"

namespace tolvar {

// The terminal's control strings, as its terminfo entry gives them.
struct TerminalStrings {
  // Moves the cursor to a 0-based row and column (cup).
  std::function<std::string(int row, int column)> cursorTo;
  std::string normal;                        // every attribute off (sgr0)
  std::string bold;                          // empty when the terminal has none, or no sgr0
  std::string reverse;                       // the same
  std::string originalColors;                // the terminal's own colours again (op)
  std::array<std::string, 16> foreground{};  // by terminal colour number; empty: none
  std::array<std::string, 8> background{};
  // Writing the bottom-right cell scrolls the screen (automatic margins without the delayed
  // wrap), so that cell is left alone.
  bool lastCellScrolls = false;
};

// A terminfo string without its padding ("$<5>", "$<2*/>"), which only the slow terminals of
// old needed.
std::string WithoutPadding(std::string_view capability);

class TerminalPainter {
 public:
  // `glyphColumns` gives the columns the terminal moves on by for a character (wcwidth).
  TerminalPainter(TerminalStrings strings, ColorDepth depth,
                  std::function<int(char32_t)> glyphColumns);

  // The terminal's size: rows and columns beyond it are not sent, so that no row wraps.
  void SetTerminalSize(int rows, int columns);

  // Appends to `out` what turns the screen from `shown` into `grid`, rows of
  // Console::kColumns cells, as far as the terminal has rows and columns; an empty `shown`
  // stands for a screen whose cells are unknown, and every cell is sent.
  void Paint(const std::vector<Cell>& shown, const std::vector<Cell>& grid, std::string& out);
  // The cursor to a 1-based row and column.
  void CursorTo(int row, int column, std::string& out);
  // The terminal's own attributes and colours again, as an outside program expects them.
  void Reset(std::string& out);
  // Something else wrote to the terminal: its attributes and cursor are not known.
  void Forget();

 private:
  // The pen's colours when they are not known (-2), with every attribute, so that the next
  // cell switches them all off first.
  static constexpr CellLook kUnknownLook{-2, -2, true, true};

  void SetLook(const Cell& cell, std::string& out);
  void Glyph(const Cell& cell, std::string& out);
  // Sends the cells of `row` from `column` on while they, or cells close after them, changed;
  // returns the column after the last one sent.
  int PaintRun(const std::vector<Cell>& shown, const std::vector<Cell>& grid, int row, int column,
               std::string& out);
  bool Changed(const std::vector<Cell>& shown, const std::vector<Cell>& grid, int row,
               int column) const;
  // Whether a cell of `row` changed within the few after `column` (up to `edge`), where
  // sending the unchanged ones costs less than a cursor move.
  bool ChangeCloseAfter(const std::vector<Cell>& shown, const std::vector<Cell>& grid, int row,
                        int column, int edge) const;
  // The last column of `row` that is sent: the terminal's last, or the grid's, but not the
  // bottom-right cell where writing it scrolls.
  int EdgeOf(int row) const;

  TerminalStrings strings_;
  ColorDepth depth_;
  std::function<int(char32_t)> glyphColumns_;
  std::vector<std::string> moves_;  // the cursor moves made so far, by cell
  int rows_ = 0;
  int columns_ = Console::kColumns;
  CellLook look_ = kUnknownLook;
  int cursorRow_ = 0;  // where the terminal's cursor is (1-based); 0 when not known
  int cursorColumn_ = 0;
};

}  // namespace tolvar
