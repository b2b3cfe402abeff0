// Test names for tests run once per terminal type: "xterm-256color" becomes xterm_256color.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace tolvar::e2e {

inline std::string TermTestName(const testing::TestParamInfo<const char*>& term) {
  std::string name = term.param;
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

}  // namespace tolvar::e2e
