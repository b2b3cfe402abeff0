#include "platform/headless_console.h"

namespace tolvar {

void HeadlessConsole::Type(std::string_view notation) {
  for (Key key : ParseKeys(notation)) Type(key);
}

void HeadlessConsole::TypeAhead(std::string_view notation) {
  for (Key key : ParseKeys(notation)) script_.push_back({key, true});
}

void HeadlessConsole::FollowResizes() {
  while (!script_.empty() && script_.front().resizeTo > 0) {
    ResizeGrid(script_.front().resizeTo);
    script_.pop_front();
  }
}

Key HeadlessConsole::WaitKey() {
  FollowResizes();
  while (script_.empty() && !steps_.empty()) {
    const std::function<void()> step = std::move(steps_.front());
    steps_.pop_front();
    step();
    FollowResizes();
  }
  if (script_.empty()) throw KeyScriptEnded();
  Key key = script_.front().key;
  script_.pop_front();
  return key;
}

std::optional<Key> HeadlessConsole::PollKey() {
  FollowResizes();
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
  for (const std::vector<std::string>& rows : refreshed_)
    if (row >= 1 && row <= static_cast<int>(rows.size())) shown.push_back(rows[row - 1]);
  return shown;
}

}  // namespace tolvar
