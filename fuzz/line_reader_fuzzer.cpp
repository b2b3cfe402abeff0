// The line reader with a small buffer against one that holds every line whole: the parts of
// a long line join into it, a cut line is its front, lines passed over are lines it holds,
// and every position agrees, whichever way of finding line ends the reader takes.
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

// Reading with the lines before each passed over whenever they do not begin with ".": the
// lines passed are whole lines of `whole` that could be passed, and the lines read are `cut`.
// Gives how many were passed before each line read.
std::vector<int64_t> ReadPassing(const std::string& path, const std::vector<Line>& whole,
                                 const std::vector<Line>& cut, size_t bufferSize,
                                 StopKernel kernel) {
  File file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  LineReader reader(file, LongLines::Cut, bufferSize, kernel);
  std::vector<int64_t> passes;
  size_t at = 0;
  std::string_view line, ending;
  for (;;) {
    const int64_t passed = reader.PassLinesUpTo('.');
    passes.push_back(passed);
    for (int64_t i = 0; i < passed; ++i, ++at) {
      FUZZ_CHECK(at < whole.size());
      FUZZ_CHECK(!whole[at].text.starts_with('.'));
      FUZZ_CHECK(whole[at].ending == "\n" || whole[at].ending == "\r\n");
    }
    FUZZ_CHECK(passed == 0 || reader.Position() == whole[at - 1].next);
    if (!reader.NextView(line, &ending)) break;
    FUZZ_CHECK(at < cut.size());
    FUZZ_CHECK((Line{std::string(line), std::string(ending), reader.Position()}) == cut[at]);
    ++at;
  }
  FUZZ_CHECK(at == whole.size() && !reader.Failed());
  return passes;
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
  // Every kernel passes over as many lines as the scalar one.
  const std::vector<int64_t> passes = ReadPassing(path, whole, cut, bufferSize, StopKernel::Scalar);
  for (StopKernel kernel : AvailableStopKernels()) {
    FUZZ_CHECK(ReadLines(path, LongLines::Cut, size + 1, kernel) == whole);
    FUZZ_CHECK(ReadLines(path, LongLines::Parts, bufferSize, kernel) == whole);
    FUZZ_CHECK(ReadLines(path, LongLines::Cut, bufferSize, kernel) == cut);
    FUZZ_CHECK(ReadPassing(path, whole, cut, bufferSize, kernel) == passes);
  }
  return 0;
}
