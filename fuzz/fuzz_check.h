// Shared by the harnesses: a property every input must keep, and the program they drive.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "state/state.h"

// A broken property stops the fuzzer, which then keeps the input that broke it.
#define FUZZ_CHECK(condition)                                                      \
  do {                                                                             \
    if (!(condition)) {                                                            \
      std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                \
    }                                                                              \
  } while (0)

namespace tolvar::fuzz {

// The byte at 1-based `position` begins a line of `text`: it is the first byte, or follows a
// LF, or a CR that is not the first half of a CR LF. The end of the text counts.
inline bool IsLineStart(std::string_view text, int64_t position) {
  if (position < 1 || position > static_cast<int64_t>(text.size()) + 1) return false;
  if (position == 1) return true;
  const size_t before = static_cast<size_t>(position) - 2;
  if (text[before] == '\n') return true;
  return text[before] == '\r' && (before + 1 == text.size() || text[before + 1] != '\n');
}

// Items 1..ItemCount within the table, at positions from 1 to `sourceSize` + 1, never going
// back.
inline void CheckItemTable(const State& s, int64_t sourceSize) {
  FUZZ_CHECK(s.ItemCount >= 1 && s.ItemCount <= kMaxItems);
  int64_t previous = 1;
  for (int item = 1; item <= s.ItemCount; ++item) {
    const int64_t position = s.ItemOffset[item];
    FUZZ_CHECK(position >= previous && position <= sourceSize + 1);
    previous = position;
  }
}

}  // namespace tolvar::fuzz
