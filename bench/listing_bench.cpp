// The directory listing of 20,000 files, beside a plain pass over the same directory that
// reads every entry and stats it once (what any listing of names, sizes and dates costs).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_tree.h"
#include "listing/dir_listing.h"
#include "platform/headless_console.h"
#include "program/program.h"

namespace tolvar {
namespace {

constexpr int kFiles = 20000;

BenchTree& Tree() {
  static BenchTree tree;
  return tree;
}

// Makes directory `name` of the tree with `count` files, file n named by `fileName(n)`; each
// file holds its own path.
template <typename FileName>
std::string MakeDirectory(const std::string& name, int count, FileName fileName) {
  const std::string directory = Tree().Path(name);
  std::filesystem::create_directory(directory);
  for (int n = 1; n <= count; ++n) {
    const std::string path = directory + "/" + fileName(n);
    File(open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644)).WriteAll(path);
  }
  return directory;
}

const std::string& Directory() {
  static const std::string path = MakeDirectory(
      "FILES", kFiles, [](int n) { return "F" + std::to_string(100000 + n).substr(1) + ".TXT"; });
  return path;
}

// A Maildir's cur/ of `count` messages: long names that all shorten to the same name field
// and are shown numbered.
void MakeMaildirCur(int count) {
  MakeDirectory("CUR" + std::to_string(count), count, [](int n) {
    return std::to_string(1382298271 + n) + ".M512345P12345Q1.mailhost.example.org:2,S";
  });
}

void BM_PlainReadAndStat(benchmark::State& state) {
  const std::string& directory = Directory();
  for (auto _ : state) {
    DIR* dir = opendir(directory.c_str());
    int64_t bytes = 0;
    while (const dirent* entry = readdir(dir)) {
      struct stat info;
      if (fstatat(dirfd(dir), entry->d_name, &info, 0) == 0) bytes += info.st_size;
    }
    closedir(dir);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_PlainReadAndStat)->Unit(benchmark::kMillisecond);

// FileSpec set as the browser sets it, then the listing built and sorted.
void BM_ListDirectory20000(benchmark::State& state) {
  Directory();
  HeadlessConsole console;
  DosFiles files = Tree().Files();
  Shell shell{Environment()};
  Devices devices{Environment()};
  Program program(console, files, shell, devices);
  for (auto _ : state) {
    program.state.FileSpec = "C:\\FILES\\*.*";
    ListDirectory(program);
    benchmark::DoNotOptimize(program.state.DirCount);
  }
  state.counters["entries"] = program.state.DirCount;
}
BENCHMARK(BM_ListDirectory20000)->Unit(benchmark::kMillisecond);

void BM_ListMaildirCur(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  MakeMaildirCur(count);
  BenchReader reader(Tree());
  for (auto _ : state) {
    reader.program.state.FileSpec = "C:\\CUR" + std::to_string(count) + "\\*.*";
    ListDirectory(reader.program);
    benchmark::DoNotOptimize(reader.program.state.DirCount);
  }
  state.counters["entries"] = reader.program.state.DirCount;
}
BENCHMARK(BM_ListMaildirCur)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvar
