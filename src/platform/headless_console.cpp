/*
 * Plays a queued script back as console input. Keys and resizes share one queue, consumed from the
 * front; blocking waits go through NextKey, which applies leading resizes, then runs queued steps
 * while the script is empty. Each refresh stores a snapshot of the rows.
 */
#include "platform/headless_console.h"

namespace tolvar {

void HeadlessConsole::Type(std::string_view notation) {
  for (Key key : ParseKeys(notation)) Type(key);
}

void HeadlessConsole::TypeAhead(std::string_view notation) {
  for (Key key : ParseKeys(notation)) script_.push_back({key, true});
}

bool HeadlessConsole::FollowResizes() {
  bool resized = false;
  while (!script_.empty() && script_.front().resizeTo > 0) {
    ResizeGrid(script_.front().resizeTo);
    script_.pop_front();
    resized = true;
  }
  return resized;
}

std::optional<Key> HeadlessConsole::NextKey(bool untilResize) {
  bool resized = FollowResizes();
  while (!(resized && untilResize) && script_.empty() && !steps_.empty()) {
    // Taken off the queue before it runs, since the step may itself queue steps or wait for a key.
    const std::function<void()> step = std::move(steps_.front());
    steps_.pop_front();
    step();
    resized = FollowResizes();
  }
  // The key behind the resize stays queued for the next call.
  if (resized && untilResize) return std::nullopt;
  if (script_.empty()) throw KeyScriptEnded();
  Key key = script_.front().key;
  script_.pop_front();
  return key;
}

// NextKey(false) returns a key or throws, so the optional is never empty here.
Key HeadlessConsole::WaitKey() { return *NextKey(false); }

std::optional<Key> HeadlessConsole::WaitKeyOrResize() { return NextKey(true); }

std::optional<Key> HeadlessConsole::PollKey() {
  FollowResizes();
  // Polling an empty script runs no steps.
  if (script_.empty()) return std::nullopt;
  return WaitKey();
}

void HeadlessConsole::FlushKeys() {
  while (!script_.empty() && script_.front().typedAhead) script_.pop_front();
}

void HeadlessConsole::Refresh() {
  std::vector<std::string> rows;
  for (int row = 1; row <= Rows(); ++row) rows.push_back(RowText(row));
  refreshed_.push_back(std::move(rows));
}

std::vector<std::string> HeadlessConsole::RefreshedRows(int row) const {
  std::vector<std::string> shown;
  // Screens too short for the row are skipped: after refreshes at 25 and 43 rows, row 30 gives one
  // entry.
  for (const std::vector<std::string>& rows : refreshed_)
    if (row >= 1 && row <= static_cast<int>(rows.size())) shown.push_back(rows[row - 1]);
  return shown;
}

}  // namespace tolvar
