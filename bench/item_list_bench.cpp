// The item list on a News/Mail file of 9,999 items (the most the index holds) and one of
// 1,000, beside a plain memchr scan of the same Mailfile:
// - the list opened and left at once;
// - the list opened and paged by PgDn to its end (500 pages of 20 items).
// Each page reads the index records of its rows, never the Mailfile: the cost grows with the
// pages drawn, not with the size of the Mailfile.
#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_tree.h"
#include "items/item_list.h"
#include "mailfile/index_handling.h"
#include "plain_scan.h"

namespace tolvar {
namespace {

BenchTree& Tree() {
  static BenchTree tree;
  return tree;
}

// Writes NAME with `items` mails of a few lines each, and its index, as a first reading
// makes it; returns the name.
std::string IndexedMailfile(int items) {
  const std::string name = "LIST" + std::to_string(items) + ".TXT";
  const std::string path = Tree().Path(name);
  if (std::filesystem::exists(path)) return name;
  {
    File file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    for (int n = 1; n <= items; ++n) file.WriteAll(BenchMail(n, 3 + n % 9));
  }
  BenchReader(Tree()).OpenUnindexed(name, static_cast<int64_t>(std::filesystem::file_size(path)));
  return name;
}

void BM_PlainScanOfTheMailfile(benchmark::State& state) {
  PlainScanBenchmark(state, Tree().Path(IndexedMailfile(static_cast<int>(state.range(0)))));
}
BENCHMARK(BM_PlainScanOfTheMailfile)->Arg(9999)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The list on the Mailfile opened from its index, `pages` PgDn and ESC; only the list is
// timed.
void ListAndPage(benchmark::State& state, int pages) {
  const std::string name = IndexedMailfile(static_cast<int>(state.range(0)));
  BenchReader reader(Tree());
  reader.Prepare(name);
  State& s = reader.program.state;
  s.SourceSize = static_cast<int64_t>(std::filesystem::file_size(Tree().Path(name)));
  s.ResetItemTables();
  OpenedFile source = reader.files.OpenRead(s.SourceFile);
  OpenMailfile(reader.program, source.file);
  const std::vector<Key> keys = [pages] {
    std::vector<Key> all(static_cast<size_t>(pages), keys::PgDn);
    all.push_back(keys::Esc);
    return all;
  }();
  for (auto _ : state) {
    state.PauseTiming();
    s.CurrentItem = 1;
    for (Key key : keys) reader.console.Type(key);
    state.ResumeTiming();
    ShowItemList(reader.program);
    benchmark::DoNotOptimize(reader.console.RowText(4));
  }
  state.counters["items"] = s.ItemCount;
}

void BM_ItemListOpened(benchmark::State& state) { ListAndPage(state, 0); }
BENCHMARK(BM_ItemListOpened)->Arg(9999)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ItemListPagedToTheEnd(benchmark::State& state) {
  ListAndPage(state, static_cast<int>(state.range(0)) / 20 + 1);
}
BENCHMARK(BM_ItemListPagedToTheEnd)->Arg(9999)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The item tables cleared for the next source, as each reading does.
void BM_ResetItemTables(benchmark::State& state) {
  State s;
  for (auto _ : state) {
    s.ResetItemTables();
    benchmark::DoNotOptimize(s.ItemOffset.data());
  }
  state.counters["bytes"] = static_cast<double>(
      s.ItemOffset.size() * sizeof(s.ItemOffset[0]) + s.ItemMark.size() * sizeof(s.ItemMark[0]) +
      s.ItemCutAtSeparator.size() * sizeof(s.ItemCutAtSeparator[0]));
}
BENCHMARK(BM_ResetItemTables)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvar
