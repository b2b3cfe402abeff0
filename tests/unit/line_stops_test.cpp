/*
 * Checks MarkStopWords, which turns blocks of bytes into one 64-bit word each, with bit n set
 * where byte n is LF, CR or Ctrl+Z. One test derives the expected words from the position of a
 * single stop. The next takes the scalar kernel's words as the reference for the other kernels and
 * then holds the scalar one to fixed answers.
 */
#include "platform/line_stops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/stop_kernels.h"

namespace tolvar {
namespace {

using testing::KernelName;

// The words start as all ones, so one that a kernel leaves unwritten differs from the word of any
// block with a byte that is no stop. The length must be a multiple of kStopBlock, since the
// division drops a partial block.
std::vector<uint64_t> Stops(StopKernel kernel, const std::string& bytes) {
  EXPECT_EQ(bytes.size() % kStopBlock, 0u);
  std::vector<uint64_t> stops(bytes.size() / kStopBlock, ~uint64_t{0});
  MarkStopWords(kernel, bytes.data(), stops.size(), stops.data());
  return stops;
}

TEST(LineStops, TheScalarKernelRunsEverywhereAndTheFastestIsAvailable) {
  const std::vector<StopKernel>& kernels = AvailableStopKernels();
  ASSERT_FALSE(kernels.empty());
  EXPECT_EQ(kernels.front(), StopKernel::Scalar);
  EXPECT_EQ(kernels.back(), FastestStopKernel());
#if defined(__x86_64__)
  EXPECT_NE(std::find(kernels.begin(), kernels.end(), StopKernel::Sse2), kernels.end());
#endif
}

// Bytes that differ from a stop by one bit, or only in the top bit, are no stops.
const std::string kNearStops("\x00\x0b\x0c\x0e\x1b\x18\x19\x8a\x8d\x9a\xff\x2a\x4a", 13);

TEST(LineStops, EachStopAtEveryOffsetOfABlockAmongBytesThatAreNone) {
  for (StopKernel kernel : AvailableStopKernels()) {
    for (char filler : {'x', '\0', '\x80', '\xff', '\x0b', '\x9a'}) {
      for (char stop : {'\n', '\r', '\x1a'}) {
        if (filler == stop) continue;
        for (size_t at = 0; at < 2 * kStopBlock; ++at) {
          std::string bytes(2 * kStopBlock, filler);
          bytes[at] = stop;
          // With blocks of 64 bytes, a stop at 70 leaves word 0 empty and sets bit 6 of word 1.
          const std::vector<uint64_t> expected = {
              at < kStopBlock ? uint64_t{1} << at : 0,
              at < kStopBlock ? 0 : uint64_t{1} << (at - kStopBlock)};
          EXPECT_EQ(Stops(kernel, bytes), expected) << KernelName(kernel) << " stop " << int{stop}
                                                    << " at " << at << " among " << int{filler};
        }
      }
    }
  }
}

TEST(LineStops, EveryKernelMarksWhatTheScalarOneMarks) {
  std::vector<std::string> inputs;
  // Every byte value at every offset, the stops among them.
  std::string all;
  // Each round shifts the values by one byte: LF (10) sits at byte 10 in round 0, at byte 9 in
  // round 1 and at byte 255 in round 11.
  for (int round = 0; round < 2 * static_cast<int>(kStopBlock); ++round)
    for (int value = 0; value < 256; ++value) all += static_cast<char>((value + round) % 256);
  inputs.push_back(all);
  // Only stops, and none at all.
  inputs.push_back(std::string(kStopBlock, '\n') + std::string(kStopBlock, '\r') +
                   std::string(kStopBlock, '\x1a'));
  std::string near;
  while (near.size() < 4 * kStopBlock) near += kNearStops;
  near.resize(4 * kStopBlock);
  inputs.push_back(near);
  // CR LF pairs across every edge of a compare (16 and 32 bytes) and of a block.
  std::string pairs(4 * kStopBlock, 'a');
  for (size_t edge = 15; edge + 1 < pairs.size(); edge += 16) {
    pairs[edge] = '\r';
    pairs[edge + 1] = '\n';
  }
  inputs.push_back(pairs);

  for (const std::string& input : inputs) {
    const std::vector<uint64_t> scalar = Stops(StopKernel::Scalar, input);
    for (StopKernel kernel : AvailableStopKernels())
      EXPECT_EQ(Stops(kernel, input), scalar) << KernelName(kernel);
  }
  // Equality alone would pass if every kernel erred alike, so the scalar words are also compared
  // with known ones.
  EXPECT_EQ(Stops(StopKernel::Scalar, inputs[1]), std::vector<uint64_t>(3, ~uint64_t{0}));
  EXPECT_EQ(Stops(StopKernel::Scalar, inputs[2]), std::vector<uint64_t>(4, 0));
}

TEST(LineStops, NoBlocksWriteNothing) {
  for (StopKernel kernel : AvailableStopKernels()) {
    uint64_t untouched = 7;
    MarkStopWords(kernel, "", 0, &untouched);
    EXPECT_EQ(untouched, 7u) << KernelName(kernel);
  }
}

}  // namespace
}  // namespace tolvar
