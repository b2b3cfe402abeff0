/*
 * Reports progress by bytes first and time second: Progress compares byte counts, and Look reads
 * the clock only once nextLook_ is reached.
 */
#include "program/long_work.h"

#include <algorithm>
#include <string>

namespace tolvar {

LongWork::LongWork(Program& program) : console_(program.console), row_(program.state.ScreenRows) {
  console_.Refresh();
  // Read after the refresh, so that drawing does not count as work.
  started_ = console_.ClockMilliseconds();
}

LongWork::~LongWork() { console_.FlushKeys(); }

void LongWork::Look(int64_t done, int64_t total) {
  nextLook_ = done + kBytesBetweenLooks;
  if (total <= 0 || console_.ClockMilliseconds() - started_ <= kQuietMilliseconds) return;
  const int percent = static_cast<int>(std::clamp<int64_t>(done * 100 / total, 0, 100));
  // An unchanged percentage costs no redraw.
  if (percent == shownPercent_) return;
  shownPercent_ = percent;
  ShowPercent(percent);
}

void LongWork::ShowPercent(int percent) {
  const int fg = console_.Foreground();
  const int bg = console_.Background();
  const int row = console_.CursorRow();
  const int column = console_.CursorColumn();
  const Cell there = console_.At(row_, kPercentColumn);
  std::string text = std::to_string(percent) + "%";
  // Padded to four columns, "7%" becomes "  7%" and overwrites whatever stood there.
  text.insert(0, 4 - text.size(), ' ');
  console_.SetColor(there.fg, there.bg);
  console_.PrintAt(row_, kPercentColumn, text);
  console_.SetColor(fg, bg);
  console_.Locate(row, column);
  console_.Refresh();
}

}  // namespace tolvar
