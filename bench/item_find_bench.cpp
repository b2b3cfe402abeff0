// The find in all items over an mbox of 9,000 messages (about 45 MB; one in 1,000 holds the
// text), beside a plain scan of the same bytes. `grep -c -i EXT4` over the same file is the
// figure the find is held to (bench/README.md).
#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_tree.h"
#include "items/item_find.h"
#include "mailfile/index_handling.h"
#include "plain_scan.h"

namespace tolvar {
namespace {

constexpr int kMessages = 9000;

BenchTree& Tree() {
  static BenchTree tree;
  return tree;
}

// Each message after its postmark line; every 1,000th says "ext4" in its body.
std::string FindMbox() {
  const std::string name = "FIND.MBX";
  const std::string path = Tree().Path(name);
  if (std::filesystem::exists(path)) return name;
  File file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  for (int n = 1; n <= kMessages; ++n) {
    std::string mail = BenchMail(n, 60 + n % 80);
    mail.resize(mail.size() - 3);
    if (n % 1000 == 0) mail += "the ext4 volume is full\r\n";
    file.WriteAll("From sender" + std::to_string(n % 97) +
                  "@example.org Tue Dec  8 10:00:00 2026\r\n" + mail + "\r\n");
  }
  return name;
}

void BM_PlainScanOfTheMbox(benchmark::State& state) {
  PlainScanBenchmark(state, Tree().Path(FindMbox()));
}
BENCHMARK(BM_PlainScanOfTheMbox)->Unit(benchmark::kMillisecond);

void BM_FindInAllItems(benchmark::State& state) {
  const std::string name = FindMbox();
  BenchReader reader(Tree());
  State& s = reader.program.state;
  s.SetSourceType(SourceType::Fuzzy);
  reader.OpenUnindexed(name, static_cast<int64_t>(std::filesystem::file_size(Tree().Path(name))));
  if (s.ItemCount != kMessages) state.SkipWithError("the mbox was not split at its postmarks");
  for (auto _ : state) {
    const std::vector<int> found = ItemsHolding(reader.program, "EXT4");
    if (found.size() != kMessages / 1000) state.SkipWithError("not every holder was found");
    state.SetBytesProcessed(state.bytes_processed() + s.SourceSize);
  }
}
BENCHMARK(BM_FindInAllItems)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvar
