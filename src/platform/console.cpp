/*
 * Turns printed text into character cells of a row-by-row grid, and edits input lines on that same
 * grid. Print hands each character to PutChar, which writes cells, keeps the two halves of wide
 * characters consistent and moves the cursor through AdvanceColumn, NewLine and ScrollUp. EditLine
 * draws its field with WriteCell and takes keys from the back end's WaitKey. They share the
 * cursor, the colours, pendingWrap_ and lastColumn_, the last two reset by Locate and NewLine.
 */
#include "platform/console.h"

#include <algorithm>

#include "text/char_width.h"
#include "text/cp437.h"
#include "text/line_editor.h"
#include "text/shown_text.h"

namespace tolvar {

// rows_ is declared first in the class, so the other two are built from its corrected value; a
// count below 1 gives one row, which ScrollUp relies on.
Console::Console(int rows)
    : rows_(std::max(rows, 1)), displayRows_(rows_), cells_(rows_ * kColumns) {}

bool Console::Locate(int row, int column) {
  if (row < 1 || row > rows_ || column < 1 || column > kColumns) return false;
  row_ = row;
  column_ = column;
  pendingWrap_ = false;
  // A mark printed right after a move is dropped, rather than put over a character printed
  // elsewhere.
  lastColumn_ = 0;
  return true;
}

void Console::SetColor(int fg, int bg) {
  fg_ = static_cast<uint8_t>(fg & 15);
  bg_ = static_cast<uint8_t>(bg & 15);
}

Cell& Console::CellToWrite(int row, int column) {
  Cell& cell = cells_[IndexOf(row, column)];
  // The orphaned half becomes a one-column blank in its own colours; the cell returned still holds
  // its old contents, for the caller to overwrite.
  if (cell.width == 2 && column < kColumns) {
    Cell& right = cells_[IndexOf(row, column + 1)];
    right = Cell{U' ', right.fg, right.bg};
  } else if (cell.width == 0 && column > 1) {
    Cell& left = cells_[IndexOf(row, column - 1)];
    left = Cell{U' ', left.fg, left.bg};
  }
  return cell;
}

void Console::WriteCell(int row, int column, char32_t ch, uint8_t width) {
  Cell& cell = CellToWrite(row, column);
  cell.ch = ch;
  cell.fg = fg_;
  cell.bg = bg_;
  cell.width = width;
  cell.mark = 0;
}

void Console::PutChar(char32_t ch) {
  const int width = CharColumns(ch);
  if (width == 1 && !pendingWrap_) {
    // The common case: one column over a cell that is no half of a wide character.
    Cell& cell = cells_[IndexOf(row_, column_)];
    if (cell.width == 1) {
      cell = Cell{ch, fg_, bg_, 1, 0};
      lastColumn_ = column_;
      AdvanceColumn();
      return;
    }
  }
  if (width == 0) {
    if (lastColumn_ > 0) {
      Cell& base = cells_[IndexOf(row_, lastColumn_)];
      if (base.mark == 0) base.mark = ch;
    }
    return;
  }
  // The wrap waits for the next character that takes a column, so a text ending exactly in column
  // 80 does not scroll the last row, and a mark can still reach that column.
  if (pendingWrap_) NewLine();
  const bool fits = width == 1 || column_ < kColumns;
  WriteCell(row_, column_, fits ? ch : U' ', static_cast<uint8_t>(fits ? width : 1));
  lastColumn_ = fits ? column_ : 0;
  if (fits && width == 2) {
    // The left half goes first: its write has blanked any old right half here, so this one cannot
    // blank the new character. From column 79 the pair fills 79 and 80 and leaves the wrap
    // pending.
    WriteCell(row_, column_ + 1, U' ', 0);
    ++column_;
  }
  AdvanceColumn();
}

void Console::AdvanceColumn() {
  if (column_ < kColumns)
    ++column_;
  else
    pendingWrap_ = true;
}

void Console::Print(std::string_view text) {
  // Plain ASCII, most of what the program prints, is the same in every encoding.
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c < 0x7F; })) {
    for (char c : text) PutChar(static_cast<char32_t>(c));
    return;
  }
  Print(ScreenChars(text));
}

void Console::Print(std::u32string_view chars) {
  for (char32_t ch : chars) PutChar(ch);
}

void Console::PrintAt(int row, int column, std::string_view text) {
  if (Locate(row, column)) Print(text);
}

void Console::PrintAt(int row, int column, std::u32string_view chars) {
  if (Locate(row, column)) Print(chars);
}

void Console::NewLine() {
  pendingWrap_ = false;
  lastColumn_ = 0;
  column_ = 1;
  if (row_ < rows_)
    ++row_;
  else
    ScrollUp();
}

void Console::ScrollUp() {
  // Moving the cells 80 places towards the front shifts each row up by one; row_ stays on the last
  // row.
  std::move(cells_.begin() + kColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kColumns, cells_.end(), Cell{U' ', fg_, bg_});
}

void Console::ClearScreen() {
  std::fill(cells_.begin(), cells_.end(), Cell{U' ', fg_, bg_});
  Locate(1, 1);
}

void Console::ClearRow(int row) {
  if (!Locate(row, 1)) return;
  // Wide characters never straddle two rows, so the fill needs no CellToWrite.
  std::fill_n(cells_.begin() + static_cast<ptrdiff_t>(IndexOf(row, 1)), kColumns,
              Cell{U' ', fg_, bg_});
}

Cell Console::At(int row, int column) const {
  if (row < 1 || row > rows_ || column < 1 || column > kColumns) return Cell{};
  return cells_[IndexOf(row, column)];
}

std::string Console::RowText(int row) const {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) {
    const Cell cell = At(row, column);
    text += cell.width == 0 ? ' ' : static_cast<char>(UnicodeToCp437(cell.ch).value_or('?'));
  }
  return text;
}

std::string Console::RowUtf8(int row) const {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) {
    const Cell cell = At(row, column);
    if (cell.width == 0) continue;
    AppendUtf8(text, cell.ch);
    if (cell.mark != 0) AppendUtf8(text, cell.mark);
  }
  return text;
}

void Console::ResizeGrid(int rows) {
  displayRows_ = std::max(rows, 1);
  // Going from 25 rows to 20 changes only displayRows_; going on to 30 appends 5 * 80 = 400
  // blanks, and older cells keep their index because the width is fixed.
  if (displayRows_ <= rows_) return;
  cells_.resize(static_cast<size_t>(displayRows_) * kColumns, Cell{U' ', fg_, bg_});
  rows_ = displayRows_;
}

std::string Console::ReadLine(std::string_view prompt, size_t maxLength) {
  // Escape::Empties never makes EditLine return none, so the dereference holds.
  return *EditLine(prompt, maxLength, Escape::Empties);
}

std::optional<std::string> Console::ReadAnswer(std::string_view prompt, size_t maxLength) {
  return EditLine(prompt, maxLength, Escape::GivesUpWhenEmpty);
}

std::optional<std::string> Console::ReadOffered(std::string_view prompt, std::string_view offered,
                                                size_t maxLength) {
  return EditLine(prompt, maxLength, Escape::GivesUp, offered);
}

// Typed characters are CP437 bytes, as the keys deliver them.
std::optional<std::string> Console::EditLine(std::string_view prompt, size_t maxLength,
                                             Escape escape, std::string_view offered) {
  Print(prompt);
  // Taken after the prompt, which may have wrapped or scrolled. The field runs to column 80: a
  // start in column 11 gives 70 columns.
  const int row = row_;
  const int start = pendingWrap_ ? kColumns : column_;
  const size_t width = static_cast<size_t>(kColumns - start + 1);
  LineEditor editor(std::string(offered.substr(0, maxLength)), maxLength);
  editor.End();
  bool offeredWhole = !offered.empty();  // a character typed first replaces the text offered
  size_t view = 0;  // first character shown, so that a long line scrolls sideways
  for (;;) {
    if (editor.Cursor() < view) view = editor.Cursor();
    // With 70 columns and the cursor at 70, view becomes 1, which puts the cursor in the last
    // column.
    if (editor.Cursor() >= view + width) view = editor.Cursor() - width + 1;
    std::string shown = editor.Text().substr(std::min(view, editor.Text().size()), width);
    shown.resize(width, ' ');
    for (size_t i = 0; i < width; ++i)
      WriteCell(row, start + static_cast<int>(i), Cp437ToUnicode(static_cast<uint8_t>(shown[i])));
    Locate(row, start + static_cast<int>(editor.Cursor() - view));

    Key key = WaitKey();
    if (key == keys::Enter) break;
    const bool typedFirst = offeredWhole && !key.extended && key.code >= 32 && key.code != 127;
    offeredWhole = false;
    // The key still reaches Insert below, so it becomes the whole text.
    if (typedFirst) editor.SetText({});
    if (key == keys::Esc) {
      if (escape == Escape::GivesUp ||
          (escape == Escape::GivesUpWhenEmpty && editor.Text().empty()))
        return std::nullopt;
      editor.SetText({});
    } else if (key == keys::Backspace) {
      editor.Backspace();
    } else if (key == keys::Del) {
      editor.Delete();
    } else if (key == keys::Left) {
      editor.Left();
    } else if (key == keys::Right) {
      editor.Right();
    } else if (key == keys::Home) {
      editor.Home();
    } else if (key == keys::End) {
      editor.End();
    } else if (!key.extended && key.code >= 32 && key.code != 127) {
      editor.Insert(static_cast<char>(key.code));
    }
  }
  // After Home in a 100-character text, view is 0 and the end would lie past the row, so the
  // column is held at 80.
  Locate(row, std::min(kColumns, start + static_cast<int>(editor.Text().size() - view)));
  return editor.Text();
}

}  // namespace tolvar
