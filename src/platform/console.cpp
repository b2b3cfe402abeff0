#include "platform/console.h"

#include <algorithm>

#include "text/line_editor.h"

namespace tolvar {

Console::Console(int rows) : rows_(std::max(rows, 1)), cells_(rows_ * kColumns) {}

bool Console::Locate(int row, int column) {
  if (row < 1 || row > rows_ || column < 1 || column > kColumns) return false;
  row_ = row;
  column_ = column;
  pendingWrap_ = false;
  return true;
}

void Console::SetColor(int fg, int bg) {
  fg_ = static_cast<uint8_t>(fg & 15);
  bg_ = static_cast<uint8_t>(bg & 15);
}

void Console::PutChar(uint8_t ch) {
  if (pendingWrap_) NewLine();
  CellAt(row_, column_) = Cell{ch, fg_, bg_};
  if (column_ < kColumns)
    ++column_;
  else
    pendingWrap_ = true;
}

void Console::Print(std::string_view cp437) {
  for (char c : cp437) PutChar(static_cast<uint8_t>(c));
}

void Console::PrintAt(int row, int column, std::string_view cp437) {
  if (Locate(row, column)) Print(cp437);
}

void Console::NewLine() {
  pendingWrap_ = false;
  column_ = 1;
  if (row_ < rows_)
    ++row_;
  else
    ScrollUp();
}

void Console::ScrollUp() {
  std::move(cells_.begin() + kColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kColumns, cells_.end(), Cell{' ', fg_, bg_});
}

void Console::ClearScreen() {
  std::fill(cells_.begin(), cells_.end(), Cell{' ', fg_, bg_});
  Locate(1, 1);
}

void Console::ClearRow(int row) {
  if (!Locate(row, 1)) return;
  for (int column = 1; column <= kColumns; ++column) CellAt(row, column) = Cell{' ', fg_, bg_};
}

Cell Console::At(int row, int column) const {
  if (row < 1 || row > rows_ || column < 1 || column > kColumns) return Cell{};
  return cells_[(row - 1) * kColumns + (column - 1)];
}

std::string Console::RowText(int row) const {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) text += static_cast<char>(At(row, column).ch);
  return text;
}

void Console::ResizeGrid(int rows) {
  rows = std::max(rows, 1);
  cells_.resize(rows * kColumns, Cell{' ', fg_, bg_});
  rows_ = rows;
  if (row_ > rows_) row_ = rows_;
}

std::string Console::ReadLine(std::string_view prompt, size_t maxLength) {
  Print(prompt);
  const int row = row_;
  const int start = pendingWrap_ ? kColumns : column_;
  const size_t width = static_cast<size_t>(kColumns - start + 1);
  LineEditor editor({}, maxLength);
  size_t view = 0;  // first character shown, so that a long line scrolls sideways
  for (;;) {
    if (editor.Cursor() < view) view = editor.Cursor();
    if (editor.Cursor() >= view + width) view = editor.Cursor() - width + 1;
    std::string shown = editor.Text().substr(std::min(view, editor.Text().size()), width);
    shown.resize(width, ' ');
    for (size_t i = 0; i < width; ++i)
      CellAt(row, start + static_cast<int>(i)) = Cell{static_cast<uint8_t>(shown[i]), fg_, bg_};
    Locate(row, start + static_cast<int>(editor.Cursor() - view));

    Key key = WaitKey();
    if (key == keys::Enter) break;
    if (key == keys::Esc)
      editor.SetText({});
    else if (key == keys::Backspace)
      editor.Backspace();
    else if (key == keys::Del)
      editor.Delete();
    else if (key == keys::Left)
      editor.Left();
    else if (key == keys::Right)
      editor.Right();
    else if (key == keys::Home)
      editor.Home();
    else if (key == keys::End)
      editor.End();
    else if (!key.extended && key.code >= 32 && key.code != 127)
      editor.Insert(static_cast<char>(key.code));
  }
  Locate(row, std::min(kColumns, start + static_cast<int>(editor.Text().size() - view)));
  return editor.Text();
}

}  // namespace tolvar
