// The line reader with a small buffer against one that holds every line whole: the parts of
// a long line join into it, a cut line is its front, and every position agrees, whichever
// way of finding line ends the reader takes.
#include <fcntl.h>
#include <unistd.h>

#include "fuzz_check.h"
#include "platform/line_reader.h"
#include "support/scratch_directory.h"

using namespace tolvar;

namespace {

struct Line {
  std::string text;
  std::string ending;
  int64_t next = 0;
  bool operator==(const Line&) const = default;
};

std::vector<Line> ReadLines(const std::string& path, LongLines longLines, size_t bufferSize,
                            StopKernel kernel) {
  File file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  LineReader reader(file, longLines, bufferSize, kernel);
  std::vector<Line> lines;
  std::string text;
  std::string_view part, ending;
  while (reader.NextView(part, &ending)) {
    FUZZ_CHECK(part.size() <= std::max<size_t>(bufferSize, 2));
    text += part;
    if (reader.LineGoesOn()) {
      FUZZ_CHECK(longLines == LongLines::Parts && ending.empty());
      continue;
    }
    lines.push_back({text, std::string(ending), reader.Position()});
    text.clear();
  }
  FUZZ_CHECK(text.empty() && !reader.Failed());
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static testing::ScratchDirectory scratch;
  const size_t bufferSize = data[0] % 64;
  scratch.WriteFile("text", std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  const std::string path = scratch.Path("text");

  const std::vector<Line> whole = ReadLines(path, LongLines::Cut, size + 1, StopKernel::Scalar);
  std::vector<Line> cut = whole;
  for (Line& line : cut)
    line.text.resize(std::min(line.text.size(), std::max<size_t>(bufferSize, 2)));
  for (StopKernel kernel : AvailableStopKernels()) {
    FUZZ_CHECK(ReadLines(path, LongLines::Cut, size + 1, kernel) == whole);
    FUZZ_CHECK(ReadLines(path, LongLines::Parts, bufferSize, kernel) == whole);
    FUZZ_CHECK(ReadLines(path, LongLines::Cut, bufferSize, kernel) == cut);
  }
  return 0;
}
