// The directory browser on the headless console, for screen tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "browser/browser.h"
#include "support/program_fixture.h"

namespace tolvar::testing {

// The browser as the source loop runs it for a source: the file chosen becomes FileSpec and
// SourceFile.
inline void ChooseSource(Program& program) {
  if (std::string chosen = BrowseForSource(program); !chosen.empty())
    program.state.FileSpec = program.state.SourceFile = chosen;
}

class BrowserSession : public ::testing::Test {
 protected:
  // Runs the browser on `pattern` with the keys given; the browser must leave by itself.
  void Run(const std::string& pattern, const std::string& keys) {
    f.program->state.FileSpec = pattern;
    f.console.Type(keys);
    ChooseSource(*f.program);
  }
  // The same, for keys that leave the browser waiting: the screen is then read as it stands.
  void RunUntilIdle(const std::string& pattern, const std::string& keys) {
    EXPECT_THROW(Run(pattern, keys), KeyScriptEnded);
  }
  // Files F100, F101, ... in the root.
  void ManyFiles(int count) {
    for (int i = 0; i < count; ++i) f.tree.WriteFile("F" + std::to_string(100 + i), "");
  }
  State& s() { return f.program->state; }
  ProgramFixture f;
};

}  // namespace tolvar::testing
