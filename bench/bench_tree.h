// What the benchmarks run on: a directory under /tmp mapped as drive C:, removed with
// everything in it at the end, and generated mails.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "mailfile/index_access.h"
#include "mailfile/index_handling.h"
#include "platform/devices.h"
#include "platform/dos_files.h"
#include "platform/headless_console.h"
#include "platform/shell.h"
#include "program/program.h"

namespace tolvar {

class BenchTree {
 public:
  BenchTree() {
    std::string pattern = "/tmp/tolvar-bench-XXXXXX";
    root_ = mkdtemp(pattern.data());
    drives_.Map('C', root_);
  }
  ~BenchTree() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  BenchTree(const BenchTree&) = delete;
  BenchTree& operator=(const BenchTree&) = delete;

  const std::string& Root() const { return root_; }
  std::string Path(const std::string& name) const { return root_ + "/" + name; }
  DosFiles Files() const { return DosFiles(drives_, root_); }

 private:
  std::string root_;
  DriveMap drives_;
};

// A program on the headless console over the tree's drive C:.
struct BenchReader {
  explicit BenchReader(const BenchTree& tree, int rows = 25)
      : console(rows),
        files(tree.Files()),
        shell(Environment()),
        devices(Environment()),
        program(console, files, shell, devices) {}
  // Prepares the state as the main loop does before reading NAME.
  void Prepare(const std::string& name) {
    State& s = program.state;
    s.SourceFile = "C:\\" + name;
    s.FileSpec = s.SourceFile;
    DeriveIndexName(program);
  }
  // Opens NAME of `size` bytes as its first reading does: the splitting pass from the top,
  // its index written.
  void OpenUnindexed(const std::string& name, int64_t size) {
    Prepare(name);
    State& s = program.state;
    s.IndexState = IndexState::None;
    s.SourceSize = size;
    s.ResetItemTables();
    s.ItemOffset[1] = 1;
    s.CurrentItem = 1;
    OpenedFile source = files.OpenRead(s.SourceFile);
    OpenMailfile(program, source.file);
  }
  HeadlessConsole console;
  DosFiles files;
  Shell shell;
  Devices devices;
  Program program;
};

// A News/Mail mail of `lines` body lines of varied length.
inline std::string BenchMail(int number, int lines) {
  std::string text = "From: sender" + std::to_string(number % 97) + "@example.org\r\n" +
                     "To: list@example.org\r\nSubject: message number " + std::to_string(number) +
                     "\r\nDate: Tue, 8 Dec 2026 10:" + std::to_string(10 + number % 50) +
                     ":00\r\nNewsgroups: comp.mail.readers\r\n\r\n";
  for (int i = 0; i < lines; ++i)
    text += std::string(static_cast<size_t>(12 + (i * 37 + number) % 66),
                        static_cast<char>('a' + i % 26)) +
            "\r\n";
  return text + ".\r\n";
}

}  // namespace tolvar
