#include "platform/line_passing.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/stop_kernels.h"

namespace tolvar {
namespace {

// The bytes of a pass, and past their end the block the kernels may read, filled with
// `past` so that what lies there cannot change the answer.
std::string Padded(const std::string& bytes, char past) {
  return bytes + std::string(kStopBlock, past);
}

PassedLines Pass(StopKernel kernel, const std::string& padded, size_t from, size_t to) {
  return PassLines(kernel, padded.data(), from, to, '.');
}

TEST(LinePassing, StopsAtTheLinesThatNeedALook) {
  struct Case {
    std::string bytes;
    size_t from;
    int64_t count;  // lines passed
    size_t next;    // where the line after them begins
  };
  const std::vector<Case> cases = {
      {"ab\r\ncd\nef\r\n", 0, 3, 11},  // every line ends inside: all passed
      {"ab\r\ncd\nlast", 0, 2, 7},     // the last line does not end before the end
      {"ab\r\n.\r\ncd\r\n", 0, 1, 4},  // the "." line
      {"ab\n..\ncd\n", 0, 1, 3},       // any line that begins with "."
      {"ab\na.b\n", 0, 2, 7},          // a "." inside a line is no stop
      {".\r\n", 0, 0, 0},              // a "." line where the pass begins
      {"ab\ncd\rx\n", 0, 1, 3},        // a CR of its own ends a line the reader must see
      {"ab\ncd\r", 0, 1, 3},           // a CR at the end may be the first half of a CR LF
      {"ab\nc\x1a\n", 0, 1, 3},        // a Ctrl+Z ends the file
      {"\r\n\n\r\n", 0, 3, 5},         // empty lines
      {"xx\nab\ncd\n", 3, 2, 9},       // the pass begins where a line begins
      {"ab\ncd\n", 6, 0, 6},           // nothing to pass
  };
  for (StopKernel kernel : AvailableStopKernels()) {
    for (const Case& c : cases) {
      for (char past : {'.', '\n', '\r', 'x'}) {
        const PassedLines passed = Pass(kernel, Padded(c.bytes, past), c.from, c.bytes.size());
        EXPECT_EQ(passed.count, c.count)
            << ::testing::PrintToString(c.bytes) << " kernel " << testing::KernelName(kernel);
        EXPECT_EQ(passed.next, c.next)
            << ::testing::PrintToString(c.bytes) << " kernel " << testing::KernelName(kernel);
      }
    }
  }
}

// Lines whose stop falls at each offset of a block and at each edge of one, passed by every
// kernel as by the scalar one, from and to every offset of the first blocks.
TEST(LinePassing, EveryKernelPassesWhatTheScalarOnePasses) {
  std::vector<std::string> inputs;
  for (std::string_view stop : {".\r\n", "\r", "\x1a", ".\n"}) {
    for (size_t at = 0; at < 2 * kStopBlock + 2; ++at) {
      std::string bytes;
      while (bytes.size() + 8 < at) bytes += "abcdef\r\n";
      bytes += std::string(at - bytes.size(), 'x');
      if (!bytes.empty()) bytes.back() = '\n';
      bytes += stop;
      bytes += "tail\r\nend\n";
      inputs.push_back(bytes);
    }
  }
  // Short lines of the bytes that matter, at random.
  std::mt19937 random(13);
  const std::string alphabet =
      "..\n\n\r\x1a"
      "abc";
  for (int round = 0; round < 200; ++round) {
    std::string bytes;
    const size_t length = random() % (3 * kStopBlock);
    for (size_t i = 0; i < length; ++i) bytes += alphabet[random() % alphabet.size()];
    inputs.push_back(bytes);
  }
  for (const std::string& bytes : inputs) {
    const std::string padded[] = {Padded(bytes, '.'), Padded(bytes, '\n')};
    for (size_t from = 0; from < bytes.size(); from += 1 + from / 8) {
      if (from > 0 && bytes[from - 1] != '\n') continue;  // a pass begins at a line start
      for (size_t to = from; to <= bytes.size(); to += 1 + (to - from) / 4) {
        const PassedLines scalar = Pass(StopKernel::Scalar, padded[0], from, to);
        for (StopKernel kernel : AvailableStopKernels()) {
          for (const std::string& past : padded) {
            const PassedLines passed = Pass(kernel, past, from, to);
            EXPECT_EQ(passed.count, scalar.count)
                << ::testing::PrintToString(bytes) << " from " << from << " to " << to << " kernel "
                << testing::KernelName(kernel);
            EXPECT_EQ(passed.next, scalar.next)
                << ::testing::PrintToString(bytes) << " from " << from << " to " << to << " kernel "
                << testing::KernelName(kernel);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace tolvar
