#include "platform/terminal_painter.h"

#include <algorithm>
#include <utility>

#include "text/cp437.h"

namespace tolvar {
namespace {

constexpr int kColumns = Console::kColumns;
// Unchanged cells between two changed ones on a row are sent again when there are no more
// than this many: cheaper than a cursor move.
constexpr int kBridgedCells = 4;

size_t IndexOf(int row, int column) {
  return static_cast<size_t>((row - 1) * kColumns + (column - 1));
}

bool IsPlainAscii(char32_t ch) { return ch >= 0x20 && ch < 0x7F; }

bool IsPaddingChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '*' || c == '/'; }

}  // namespace

std::string WithoutPadding(std::string_view capability) {
  std::string out;
  for (size_t pos = 0; pos < capability.size();) {
    const size_t start = capability.find("$<", pos);
    const size_t end = start == capability.npos ? start : capability.find('>', start + 2);
    if (end == capability.npos) {
      out.append(capability.substr(pos));
      break;
    }
    const std::string_view inside = capability.substr(start + 2, end - start - 2);
    const bool padding =
        !inside.empty() && std::all_of(inside.begin(), inside.end(), IsPaddingChar);
    out.append(capability.substr(pos, (padding ? start : end + 1) - pos));
    pos = end + 1;
  }
  return out;
}

TerminalPainter::TerminalPainter(TerminalStrings strings, ColorDepth depth,
                                 std::function<int(char32_t)> glyphColumns)
    : strings_(std::move(strings)), depth_(depth), glyphColumns_(std::move(glyphColumns)) {
  // An attribute that cannot be switched off again is not used.
  if (strings_.normal.empty()) {
    strings_.bold.clear();
    strings_.reverse.clear();
  }
}

void TerminalPainter::SetTerminalSize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
}

void TerminalPainter::Forget() {
  look_ = kUnknownLook;
  cursorRow_ = cursorColumn_ = 0;
}

void TerminalPainter::Reset(std::string& out) {
  out += strings_.normal;
  out += strings_.originalColors;
  look_ = kUnknownLook;
}

void TerminalPainter::CursorTo(int row, int column, std::string& out) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  const size_t index = IndexOf(row, column);
  if (index >= moves_.size()) moves_.resize(index + 1);
  if (moves_[index].empty()) moves_[index] = strings_.cursorTo(row - 1, column - 1);
  out += moves_[index];
  cursorRow_ = row;
  cursorColumn_ = column;
}

bool TerminalPainter::Changed(const std::vector<Cell>& shown, const std::vector<Cell>& grid,
                              int row, int column) const {
  const size_t index = IndexOf(row, column);
  return shown.size() != grid.size() || !(shown[index] == grid[index]);
}

bool TerminalPainter::ChangeCloseAfter(const std::vector<Cell>& shown,
                                       const std::vector<Cell>& grid, int row, int column,
                                       int edge) const {
  const int last = std::min(edge, column + kBridgedCells);
  for (int next = column + 1; next <= last; ++next)
    if (Changed(shown, grid, row, next)) return true;
  return false;
}

int TerminalPainter::EdgeOf(int row) const {
  const bool lastCellIsOurs = columns_ <= kColumns && row == rows_;
  return std::min(columns_, kColumns) - (strings_.lastCellScrolls && lastCellIsOurs ? 1 : 0);
}

void TerminalPainter::Paint(const std::vector<Cell>& shown, const std::vector<Cell>& grid,
                            std::string& out) {
  const int rows = std::min(rows_, static_cast<int>(grid.size() / kColumns));
  for (int row = 1; row <= rows; ++row) {
    const int edge = EdgeOf(row);
    for (int column = 1; column <= edge;) {
      column =
          Changed(shown, grid, row, column) ? PaintRun(shown, grid, row, column, out) : column + 1;
    }
  }
}

int TerminalPainter::PaintRun(const std::vector<Cell>& shown, const std::vector<Cell>& grid,
                              int row, int column, std::string& out) {
  // The right half of a wide character is sent with its left half.
  if (grid[IndexOf(row, column)].width == 0 && column > 1) --column;
  CursorTo(row, column, out);
  const int edge = EdgeOf(row);
  for (; column <= edge; ++column) {
    if (!Changed(shown, grid, row, column) && !ChangeCloseAfter(shown, grid, row, column, edge))
      return column + 1;
    const Cell& cell = grid[IndexOf(row, column)];
    SetLook(cell, out);
    const int width = std::max<int>(cell.width, 1);
    if (column + width - 1 > edge) {  // a wide character the edge would cut
      out += ' ';
      cursorColumn_ = 0;
      return column + width;
    }
    Glyph(cell, out);
    // At the terminal's last column the cursor waits to wrap, or has wrapped.
    cursorColumn_ = column + width <= std::min(columns_, kColumns) ? column + width : 0;
    column += width - 1;
  }
  return column;
}

void TerminalPainter::SetLook(const Cell& cell, std::string& out) {
  const CellLook wanted = LookOf(cell.fg, cell.bg, depth_);
  if (wanted == look_) return;
  // Attributes are switched off all at once, and the colours with them.
  if ((look_.bold && !wanted.bold) || (look_.reverse && !wanted.reverse)) {
    out += strings_.normal;
    look_ = {-2, -2, false, false};
  }
  if (wanted.bold && !look_.bold) out += strings_.bold;
  if (wanted.reverse && !look_.reverse) out += strings_.reverse;
  if (wanted.fg >= 0 && wanted.fg != look_.fg) out += strings_.foreground[wanted.fg & 15];
  if (wanted.bg >= 0 && wanted.bg != look_.bg) out += strings_.background[wanted.bg & 7];
  look_ = wanted;
}

void TerminalPainter::Glyph(const Cell& cell, std::string& out) {
  if (IsPlainAscii(cell.ch) && cell.width == 1 && cell.mark == 0) {
    out += static_cast<char>(cell.ch);
    return;
  }
  if (cell.width == 0) {  // a right half without its left: a blank keeps the columns
    out += ' ';
    return;
  }
  // The terminal moves on by the columns the C library gives a character; where that
  // differs from the grid's count, U+FFFD (and a blank for a right half) keeps every column
  // in place.
  if (glyphColumns_(cell.ch) != cell.width) {
    AppendUtf8(out, U'\uFFFD');
    if (cell.width == 2) out += ' ';
    return;
  }
  AppendUtf8(out, cell.ch);
  if (cell.mark != 0 && glyphColumns_(cell.mark) == 0) AppendUtf8(out, cell.mark);
}

}  // namespace tolvar
