// What the terminal is sent for PgDn: the painter turning one page of 24 numbered lines
// (and an unchanged status line) into the next, with xterm's control strings; beside it a
// plain compare of the same two grids, cell by cell, that copies each changed character.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/terminal_painter.h"

namespace tolvar {
namespace {

constexpr int kRows = 25;

// Rows 1 to 24 carry the numbers firstLine + 1 to firstLine + 24; cells that no text reaches stay
// blanks in colour 0 on 7, even on the status row.
std::vector<Cell> Page(int firstLine) {
  std::vector<Cell> grid(kRows * Console::kColumns, Cell{U' ', 0, 7});
  // `row` counts from 1 while the grid is one flat row-major vector, hence the row - 1; text past
  // the last column is dropped, so it can't spill into the next row.
  auto put = [&](int row, const std::string& text, uint8_t fg, uint8_t bg) {
    for (size_t i = 0; i < text.size() && i < Console::kColumns; ++i)
      grid[(row - 1) * Console::kColumns + i] = Cell{static_cast<char32_t>(text[i]), fg, bg};
  };
  char line[80];
  for (int row = 1; row < kRows; ++row) {
    std::snprintf(line, sizeof line, "line %07d of a long item, in short lines of some words",
                  firstLine + row);
    put(row, line, 0, 7);
  }
  put(kRows, " Msg.# 1  of 1  Type: Text  File: C:\\SHORT.TXT", 7, 0);
  return grid;
}

TerminalStrings XtermStrings() {
  TerminalStrings strings;
  // Row and column come in counted from 0; the terminal counts from 1.
  strings.cursorTo = [](int row, int column) {
    return "\033[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  };
  strings.normal = "\033(B\033[m";
  strings.bold = "\033[1m";
  strings.reverse = "\033[7m";
  strings.originalColors = "\033[39;49m";
  // Colours 0 to 7 give codes 30 to 37, the bright 8 to 15 give 90 to 97 (82 + 8 = 90).
  for (int i = 0; i < 16; ++i)
    strings.foreground[i] = "\033[" + std::to_string(i < 8 ? 30 + i : 82 + i) + "m";
  for (int i = 0; i < 8; ++i) strings.background[i] = "\033[" + std::to_string(40 + i) + "m";
  return strings;
}

int OneColumn(char32_t) { return 1; }

void BM_PaintNextPage(benchmark::State& state) {
  const std::vector<Cell> pages[2] = {Page(0), Page(24)};
  TerminalPainter painter(XtermStrings(), ColorDepth::kFull, OneColumn);
  painter.SetTerminalSize(kRows, Console::kColumns);
  std::string out;
  int shown = 0;
  for (auto _ : state) {
    out.clear();
    // The target becomes the next starting grid, so iterations alternate between paging forward
    // and back.
    painter.Paint(pages[shown], pages[1 - shown], out);
    shown = 1 - shown;
    benchmark::DoNotOptimize(out.data());
  }
  // The last iteration's output size stands for all of them.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(out.size()));
}
BENCHMARK(BM_PaintNextPage);

void BM_PlainCompareOfTwoPages(benchmark::State& state) {
  const std::vector<Cell> pages[2] = {Page(0), Page(24)};
  std::string out;
  int shown = 0;
  for (auto _ : state) {
    out.clear();
    const std::vector<Cell>& from = pages[shown];
    const std::vector<Cell>& to = pages[1 - shown];
    // Adding 24 changes just the last two digits of each number (0000001 to 0000025), so 24 rows
    // yield 48 bytes in either direction.
    for (size_t i = 0; i < to.size(); ++i)
      if (!(from[i] == to[i])) out += static_cast<char>(to[i].ch);
    shown = 1 - shown;
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(out.size()));
}
BENCHMARK(BM_PlainCompareOfTwoPages);

}  // namespace
}  // namespace tolvar
