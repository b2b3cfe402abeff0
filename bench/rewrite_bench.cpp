// The rewrite (F5 with one item deleted) of a generated News/Mail file of about 95 MB and
// 1000 items, beside a plain read/write copy of the same file in the same run, with and
// without the copy synced to the disk as the rewrite syncs its new files.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_tree.h"
#include "mailfile/index_format.h"
#include "mailfile/range_records.h"
#include "rewrite/rewrite.h"

namespace tolvar {
namespace {

constexpr int kItems = 1000;
constexpr size_t kCopyBuffer = 1 << 20;

// BIG.TXT and its index BIG.T_X in a bench tree, with the list's items.
class RewriteTree {
 public:
  RewriteTree() { MakeMailfile(); }
  std::string Path(const std::string& name) const { return tree_.Path(name); }
  DosFiles Files() const { return tree_.Files(); }
  const std::vector<RewriteItem>& Items() const { return items_; }

  // BIG.TXT and BIG.T_X as they were before a rewrite: copies of the kept originals (the
  // rewrite writes the Mailfile back in place, which through a link would change them).
  void Restore() const {
    for (const char* name : {"BIG.TXT", "BIG.T_X"}) {
      std::filesystem::copy_file(Path(std::string(name) + ".ORIG"), Path(name),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

 private:
  void MakeMailfile() {
    File mailfile(open(Path("BIG.TXT.ORIG").c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    int64_t size = 0;
    for (int n = 1; n <= kItems; ++n) {
      items_.push_back({size + 1, ItemMark::None});
      const std::string mail = BenchMail(n, 1550 + (n * 7919) % 1000);
      mailfile.WriteAll(mail);
      size += static_cast<int64_t>(mail.size());
    }
    const std::optional<RangeRecords> records =
        SplitRange(mailfile, 0, size, SplitType::NewsMail, 1, 0);
    File index(open(Path("BIG.T_X.ORIG").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    index.WriteAll(NewsMailIndexHeader(size, "C:\\BIG.TXT") + "\r\n" + records->records);
    mailfile.Sync();
    index.Sync();
  }

  BenchTree tree_;
  std::vector<RewriteItem> items_;
};

RewriteTree& Tree() {
  static RewriteTree tree;
  return tree;
}

void BM_RewriteDeletingOneItem(benchmark::State& state) {
  const DosFiles files = Tree().Files();
  RewriteRequest request;
  request.listAction = ListAction::DropDeletedAndReload;
  request.sourceFile = "C:\\BIG.TXT";
  request.indexFile = "C:\\BIG.T_X";
  request.items = Tree().Items();
  request.items[kItems / 2].mark = ItemMark::Delete;
  for (auto _ : state) {
    state.PauseTiming();
    Tree().Restore();
    state.ResumeTiming();
    const RewriteResult result = RunRewrite(files, request);
    if (result.outcome != RewriteOutcome::Done) state.SkipWithError(result.message.c_str());
  }
  state.SetBytesProcessed(state.iterations() *
                          std::filesystem::file_size(Tree().Path("BIG.TXT.ORIG")));
}

// The yardstick: the same bytes read and written in blocks of 1 MiB, then (when the
// argument is 1) synced.
void BM_PlainCopy(benchmark::State& state) {
  std::vector<char> buffer(kCopyBuffer);
  const std::string copy = Tree().Path("COPY.TXT");
  for (auto _ : state) {
    File from(open(Tree().Path("BIG.TXT.ORIG").c_str(), O_RDONLY | O_CLOEXEC));
    File to(open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    for (int64_t got; (got = from.Read(buffer.data(), buffer.size())) > 0;)
      to.WriteAll(std::string_view(buffer.data(), static_cast<size_t>(got)));
    if (state.range(0) == 1) to.Sync();
    to.Close();
    state.PauseTiming();
    unlink(copy.c_str());
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() *
                          std::filesystem::file_size(Tree().Path("BIG.TXT.ORIG")));
}

BENCHMARK(BM_RewriteDeletingOneItem)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainCopy)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tolvar
