#include "platform/headless_console.h"

namespace tolvar {

void HeadlessConsole::Type(std::string_view notation) {
  for (Key key : ParseKeys(notation)) script_.push_back(key);
}

Key HeadlessConsole::WaitKey() {
  if (script_.empty()) throw KeyScriptEnded();
  Key key = script_.front();
  script_.pop_front();
  return key;
}

std::optional<Key> HeadlessConsole::PollKey() {
  if (script_.empty()) return std::nullopt;
  return WaitKey();
}

}  // namespace tolvar
