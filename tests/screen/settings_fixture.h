// The settings screen on a headless console: scripts of keys in, the bottom row and the
// beeps out.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "settings/settings_screen.h"
#include "support/program_fixture.h"

namespace tolvar::testing {

// `count` error beeps and no other.
inline std::vector<Bell> ErrorBeeps(size_t count) { return std::vector<Bell>(count, {800, 2}); }

struct SettingsFixture {
  explicit SettingsFixture(int rows = 25) : f(rows) { f.program->state.ScreenRows = rows; }

  State& state() { return f.program->state; }
  int BottomRow() { return state().ScreenRows; }

  // Runs the screen on `keys`, which must leave it and be used up.
  void Run(const std::string& keys) {
    f.console.Type(keys);
    SettingsScreen(*f.program);
    EXPECT_EQ(f.console.KeysLeft(), 0u) << keys;
  }
  // Runs the screen on `keys` until it waits for one more; returns the bottom row then.
  std::string Shown(const std::string& keys) {
    f.console.Type(keys);
    EXPECT_THROW(SettingsScreen(*f.program), KeyScriptEnded) << keys;
    return f.Line(BottomRow());
  }
  const std::vector<Bell>& Bells() const { return f.console.Bells(); }

  ProgramFixture f;
};

}  // namespace tolvar::testing
