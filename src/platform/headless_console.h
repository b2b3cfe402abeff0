// The console without a terminal: keys come from a script, bells and hand-overs are
// recorded, the clock is the script's, and the grid is read back by the screen tests.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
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

  // Appends keys in script notation ("<F6><Down>abc<Enter>"). They stand for keys typed once
  // the screen asks for them, so a flush keeps them.
  void Type(std::string_view notation);
  void Type(Key key) { script_.push_back({key, false}); }
  // Appends keys typed ahead, while the program was still at work: a flush that finds them
  // first in the script drops them.
  void TypeAhead(std::string_view notation);
  // The display shows `rows` rows from here in the script on: as a terminal resized while
  // the screen waits, the next key waited for comes after it.
  void TypeResize(int rows) { script_.push_back({{}, false, rows}); }
  size_t KeysLeft() const { return script_.size(); }
  // Runs `step` once a screen waits for a key that the script does not hold, before the key
  // is taken: what another program does meanwhile, and the keys typed next. The steps run in
  // the order given, one each time the script runs out; without one left, the script ends.
  void WhenKeysRunOut(std::function<void()> step) { steps_.push_back(std::move(step)); }
  void Resize(int rows) { ResizeGrid(rows); }

  const std::vector<Bell>& Bells() const { return bells_; }
  int Suspensions() const { return suspensions_; }
  // Row `row` as each Refresh showed it, in order.
  std::vector<std::string> RefreshedRows(int row) const;
  // From now on every reading of the clock moves it on by `ms`, as if the work between two
  // readings took that long.
  void SetClockStep(int64_t ms) { clockStep_ = ms; }

  Key WaitKey() override;
  // Ends at the resizes that come before the next key in the script.
  std::optional<Key> WaitKeyOrResize() override;
  std::optional<Key> PollKey() override;
  void FlushKeys() override;
  void Refresh() override;
  int64_t ClockMilliseconds() override { return clock_ += clockStep_; }
  void Beep(int hz, int ticks) override { bells_.push_back({hz, ticks}); }
  void Suspend() override { ++suspensions_; }
  void Resume() override {}

 private:
  struct ScriptedKey {
    Key key;
    bool typedAhead;
    int resizeTo = 0;  // not a key: the display's new row count
  };
  // Takes the resizes at the front of the script; true when there were any.
  bool FollowResizes();
  // The next key, running the steps while the script has none; none at a resize with
  // `untilResize`.
  std::optional<Key> NextKey(bool untilResize);

  std::deque<ScriptedKey> script_;
  std::deque<std::function<void()>> steps_;
  std::vector<Bell> bells_;
  int suspensions_ = 0;
  std::vector<std::vector<std::string>> refreshed_;  // the rows of each refreshed screen
  int64_t clock_ = 0;
  int64_t clockStep_ = 0;
};

}  // namespace tolvar
