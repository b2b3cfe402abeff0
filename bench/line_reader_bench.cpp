// Reading a mail-sized file line by line, beside a plain read and line-feed count over the same
// bytes: the reader should stay within a small factor of the plain scan.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "plain_scan.h"
#include "platform/line_reader.h"

namespace tolvar {
namespace {

// A temporary file of short lines with mixed endings, removed when the run ends.
class SampleFile {
 public:
  SampleFile() {
    path_ = "/tmp/tolvar-bench-XXXXXX";
    int fd = mkstemp(path_.data());
    File file(fd);
    std::string chunk;
    for (int i = 0; i < 4096; ++i)
      chunk += std::string(static_cast<size_t>(20 + i % 60), 'x') + (i % 3 ? "\r\n" : "\n");
    for (int i = 0; i < 64; ++i) file.WriteAll(chunk);
  }
  ~SampleFile() { unlink(path_.c_str()); }
  File Open() const { return File(open(path_.c_str(), O_RDONLY | O_CLOEXEC)); }

 private:
  std::string path_;
};

const SampleFile& Sample() {
  static const SampleFile sample;
  return sample;
}

// Every line of the sample, copied into a string or handed out as a view.
template <bool kViews>
void BM_LineReader(benchmark::State& state) {
  for (auto _ : state) {
    File file = Sample().Open();
    LineReader reader(file);
    std::string copy;
    std::string_view view;
    int64_t lines = 0;
    while (kViews ? reader.NextView(view) : reader.Next(copy)) ++lines;
    benchmark::DoNotOptimize(lines);
    state.SetBytesProcessed(state.bytes_processed() + reader.Position());
  }
}
BENCHMARK(BM_LineReader<false>)->Name("BM_LineReader");
BENCHMARK(BM_LineReader<true>)->Name("BM_LineReaderViews");

void BM_PlainScanSample(benchmark::State& state) {
  for (auto _ : state) {
    File file = Sample().Open();
    int64_t lines = 0;
    const int64_t bytes = PlainScan(file, lines);
    benchmark::DoNotOptimize(lines);
    state.SetBytesProcessed(state.bytes_processed() + bytes);
  }
}
BENCHMARK(BM_PlainScanSample);

}  // namespace
}  // namespace tolvar
