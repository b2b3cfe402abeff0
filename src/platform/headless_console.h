// The console without a terminal: keys come from a script, bells and hand-overs are
// recorded, and the grid is read back by the screen tests.
#pragma once

#include <deque>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace tolvar {

// Thrown when a screen waits for a key and the script has none left.
struct KeyScriptEnded : std::runtime_error {
  KeyScriptEnded() : std::runtime_error("the key script ended") {}
};

struct Bell {
  int hz;
  int ticks;
  bool operator==(const Bell&) const = default;
};

class HeadlessConsole : public Console {
 public:
  explicit HeadlessConsole(int rows = 25) : Console(rows) {}

  // Appends keys in script notation ("<F6><Down>abc<Enter>").
  void Type(std::string_view notation);
  void Type(Key key) { script_.push_back(key); }
  size_t KeysLeft() const { return script_.size(); }
  void Resize(int rows) { ResizeGrid(rows); }

  const std::vector<Bell>& Bells() const { return bells_; }
  int Suspensions() const { return suspensions_; }

  Key WaitKey() override;
  std::optional<Key> PollKey() override;
  // Scripted keys stand for keys typed after the screen is ready, so a flush keeps them.
  void FlushKeys() override {}
  void Beep(int hz, int ticks) override { bells_.push_back({hz, ticks}); }
  void Suspend() override { ++suspensions_; }
  void Resume() override {}

 private:
  std::deque<Key> script_;
  std::vector<Bell> bells_;
  int suspensions_ = 0;
};

}  // namespace tolvar
