// The reader on generated News/Mail files of about 95 MB and 5 MB (1024 items of varied
// length), each figure beside a plain line-feed count over the same bytes:
// - the splitting pass with the index written;
// - opening a Mailfile whose index is valid (no pass over the Mailfile);
// - loading its first item (2,719 body lines), as the reopen shows it;
// - loading and drawing an item of 20,000 lines, and paging it to its end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_tree.h"
#include "mailfile/index_access.h"
#include "mailfile/index_handling.h"
#include "plain_scan.h"
#include "platform/headless_console.h"
#include "program/program.h"
#include "reader/item_loader.h"
#include "reader/reader.h"
#include "text/cp437.h"

namespace tolvar {
namespace {

BenchTree& Tree() {
  static BenchTree tree;
  return tree;
}

// Writes NAME with 1024 mails whose body lines average about `averageLines`.
std::string MakeMailfile(const std::string& name, int averageLines) {
  const std::string path = Tree().Path(name);
  if (!std::filesystem::exists(path)) {
    File file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    for (int n = 1; n <= 1024; ++n)
      file.WriteAll(BenchMail(n, averageLines / 2 + (n * 7919) % averageLines));
  }
  return name;
}

std::string Mailfile(int64_t size) {
  return size == 95 ? MakeMailfile("BIG.TXT", 2080) : MakeMailfile("SMALL.TXT", 110);
}

struct Reader : BenchReader {
  Reader() : BenchReader(Tree()) {}
};

// The plain scan of the file NAME of the tree.
void PlainScanOf(benchmark::State& state, const std::string& name) {
  PlainScanBenchmark(state, Tree().Path(name));
}

void BM_PlainScan(benchmark::State& state) { PlainScanOf(state, Mailfile(state.range(0))); }
BENCHMARK(BM_PlainScan)->Arg(95)->Arg(5)->Unit(benchmark::kMillisecond);

// The pass from the top of a Mailfile that has no index yet, with its index written.
void BM_SplitPassWritingIndex(benchmark::State& state) {
  const std::string name = Mailfile(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ignored;
    std::filesystem::remove(Tree().Path(name.substr(0, name.find('.')) + ".T_X"), ignored);
    state.ResumeTiming();
    Reader reader;
    reader.OpenUnindexed(name, static_cast<int64_t>(std::filesystem::file_size(Tree().Path(name))));
    const State& s = reader.program.state;
    benchmark::DoNotOptimize(s.ItemCount);
    state.SetBytesProcessed(state.bytes_processed() + s.SourceSize);
  }
}
BENCHMARK(BM_SplitPassWritingIndex)->Arg(95)->Arg(5)->Unit(benchmark::kMillisecond);

// The same mails as an mbox of about 95 MB: each after its postmark line, without its "."
// line, an empty line after it.
std::string Mbox() {
  const std::string name = "BIG.MBX";
  const std::string path = Tree().Path(name);
  if (!std::filesystem::exists(path)) {
    File file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    for (int n = 1; n <= 1024; ++n) {
      const std::string mail = BenchMail(n, 2080 / 2 + (n * 7919) % 2080);
      file.WriteAll("From sender" + std::to_string(n % 97) +
                    "@example.org Tue Dec  8 10:00:00 2026\r\n" + mail.substr(0, mail.size() - 3) +
                    "\r\n");
    }
  }
  return name;
}

void BM_PlainScanMbox(benchmark::State& state) { PlainScanOf(state, Mbox()); }
BENCHMARK(BM_PlainScanMbox)->Unit(benchmark::kMillisecond);

// The pass over the mbox read as Mail/fuzzy: items at its postmark lines.
void BM_SplitPassMbox(benchmark::State& state) {
  const std::string name = Mbox();
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ignored;
    std::filesystem::remove(Tree().Path("BIG.M_X"), ignored);
    state.ResumeTiming();
    Reader reader;
    reader.program.state.SetSourceType(SourceType::Fuzzy);
    reader.OpenUnindexed(name, static_cast<int64_t>(std::filesystem::file_size(Tree().Path(name))));
    const State& s = reader.program.state;
    if (s.ItemCount != 1024) state.SkipWithError("the mbox was not split at its postmarks");
    state.SetBytesProcessed(state.bytes_processed() + s.SourceSize);
  }
}
BENCHMARK(BM_SplitPassMbox)->Unit(benchmark::kMillisecond);

// The Mailfile NAME opened as the main loop opens it, its index loaded when it is valid.
void OpenSource(Reader& reader, const std::string& name) {
  reader.Prepare(name);
  State& s = reader.program.state;
  s.SourceSize = static_cast<int64_t>(std::filesystem::file_size(Tree().Path(name)));
  s.ResetItemTables();
  OpenedFile source = reader.files.OpenRead(s.SourceFile);
  OpenMailfile(reader.program, source.file);
}

// Makes the index of the Mailfile NAME.
void WriteIndex(const std::string& name) {
  Reader reader;
  reader.Prepare(name);
  reader.program.state.IndexState = IndexState::None;
  try {
    // Writes the index; the empty key script ends the viewer.
    ReadSource(reader.program, OpenedSource::Open(reader.files, reader.program.state.SourceFile));
  } catch (const KeyScriptEnded&) {
  }
}

// Opening with a valid index: the index is checked and loaded, the Mailfile not read.
void BM_OpenWithValidIndex(benchmark::State& state) {
  const std::string name = Mailfile(state.range(0));
  WriteIndex(name);
  for (auto _ : state) {
    Reader reader;
    OpenSource(reader, name);
    benchmark::DoNotOptimize(reader.program.state.ItemCount);
  }
}
BENCHMARK(BM_OpenWithValidIndex)->Arg(95)->Arg(5)->Unit(benchmark::kMicrosecond);

// The first item of the 95 MB Mailfile loaded into its display lines, with the header summary,
// the Mailfile opened with its index once before; beside it, a plain scan of a file holding
// the same item alone.
void BM_LoadFirstItem(benchmark::State& state) {
  const std::string name = Mailfile(95);
  WriteIndex(name);
  Reader reader;
  OpenSource(reader, name);
  State& s = reader.program.state;
  s.CurrentItem = 1;
  for (auto _ : state) {
    LoadItem(reader.program);
    benchmark::DoNotOptimize(s.ShownLines);
  }
  state.SetItemsProcessed(state.iterations() * s.ItemLines);
}
BENCHMARK(BM_LoadFirstItem)->Unit(benchmark::kMicrosecond);

void BM_PlainScanOfFirstItem(benchmark::State& state) {
  const std::string name = "ITEM1.TXT";
  const std::string path = Tree().Path(name);
  if (!std::filesystem::exists(path)) {
    File file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    file.WriteAll(BenchMail(1, 2080 / 2 + 7919 % 2080));
  }
  PlainScanOf(state, name);
}
BENCHMARK(BM_PlainScanOfFirstItem)->Unit(benchmark::kMicrosecond);

// Reads the text source NAME on the headless console: loaded and drawn, then `pages` presses
// of PgDn, each drawing a page.
void ReadTextPaging(benchmark::State& state, const std::string& name, int pages) {
  std::string keys;
  for (int i = 0; i < pages; ++i) keys += "<PgDn>";
  for (auto _ : state) {
    Reader reader;
    reader.Prepare(name);
    reader.program.state.SetSourceType(SourceType::Html);
    reader.console.Type(keys);
    try {
      ReadSource(reader.program, OpenedSource::Open(reader.files, reader.program.state.SourceFile));
    } catch (const KeyScriptEnded&) {
    }
    benchmark::DoNotOptimize(reader.console.RowText(1));
  }
}

// A text source of 20,000 lines: loaded and drawn, then paged to its end by PgDn.
void LoadDrawAndPage(benchmark::State& state, int pages) {
  const std::string name = "LONG.TXT";
  const std::string path = Tree().Path(name);
  if (!std::filesystem::exists(path)) {
    File file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    std::string text;
    for (int i = 0; i < 20000; ++i)
      text += "line " + std::to_string(i) + " of a long text item\r\n";
    file.WriteAll(text);
  }
  ReadTextPaging(state, name, pages);
}

void BM_LoadAndDraw20000Lines(benchmark::State& state) { LoadDrawAndPage(state, 0); }
BENCHMARK(BM_LoadAndDraw20000Lines)->Unit(benchmark::kMillisecond);

void BM_LoadAndPageTo20000(benchmark::State& state) { LoadDrawAndPage(state, 20000 / 24 + 1); }
BENCHMARK(BM_LoadAndPageTo20000)->Unit(benchmark::kMillisecond);

// The same text of 2,000 lines with umlauts in CP437 (/0) and in UTF-8 (/1), made a text
// source; `pages` presses of PgDn each draw a page (the last page again once at the end).
constexpr int kPagedLines = 2000;
constexpr int kPageDowns = 10000;

std::string UmlautText(bool utf8) {
  const std::string name = utf8 ? "UTF8.TXT" : "CP437.TXT";
  const std::string path = Tree().Path(name);
  if (!std::filesystem::exists(path)) {
    File file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    std::string text;
    for (int i = 0; i < kPagedLines; ++i) {
      const std::string line =
          "Gr\xC3\xBC\xC3\x9F"
          "e aus M\xC3\xBCnchen, Stra\xC3\x9F"
          "e " +
          std::to_string(i) +
          ": \xC3\xA4\xC3\xB6\xC3\xBC \xC3\x84\xC3\x96\xC3\x9C caf\xC3\xA9\tEnde";
      text += (utf8 ? line : Utf8ToCp437(line)) + "\r\n";
    }
    file.WriteAll(text);
  }
  return name;
}

void BM_PageDown(benchmark::State& state) {
  ReadTextPaging(state, UmlautText(state.range(0) == 1), kPageDowns);
  state.SetItemsProcessed(state.iterations() * kPageDowns);
}
BENCHMARK(BM_PageDown)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A plain scan of the UTF-8 text, beside the paging.
void BM_PlainScanOfPagedText(benchmark::State& state) { PlainScanOf(state, UmlautText(true)); }
BENCHMARK(BM_PlainScanOfPagedText)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvar
