// A program on the headless console, with drive C: mapped to a temporary tree and the
// current directory at its root (C:\), for screen tests.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/devices.h"
#include "platform/dos_files.h"
#include "platform/environment.h"
#include "platform/headless_console.h"
#include "platform/shell.h"
#include "program/program.h"
#include "support/scratch_directory.h"

namespace tolvar::testing {

// `keys` typed `times` times over.
inline std::string Repeat(std::string_view keys, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += keys;
  return repeated;
}

class ProgramFixture;
// Names the fixture whose drive C: another one works on.
struct SharedDrive {
  const ProgramFixture& with;
};

class ProgramFixture {
 public:
  explicit ProgramFixture(int rows = 25, std::string cwd = {})
      : ProgramFixture(std::make_shared<ScratchDirectory>(), rows, std::move(cwd)) {}
  // A program on the drive C: of another: a second copy of the program, running meanwhile.
  explicit ProgramFixture(SharedDrive shared, int rows = 25)
      : ProgramFixture(shared.with.treeOwner_, rows, {}) {}

 private:
  ProgramFixture(std::shared_ptr<ScratchDirectory> drive, int rows, std::string cwd)
      : treeOwner_(std::move(drive)),
        tree(*treeOwner_),
        console(rows),
        hostCwd(cwd.empty() ? tree.Root() : tree.Path(cwd)) {
    drives.Map('C', tree.Root());
    files = std::make_unique<DosFiles>(drives, hostCwd);
    env.Set("PATH", tree.Path("bin"));
    shell = std::make_unique<Shell>(env);
    devices = std::make_unique<Devices>(env);
    program = std::make_unique<Program>(console, *files, *shell, *devices);
  }

 public:
  // Maps another drive letter to a directory of the tree.
  void MapDrive(char drive, std::string_view relative) {
    drives.Map(drive, tree.Path(relative));
    *files = DosFiles(drives, hostCwd);
  }

  // Row text from `column` on, `length` characters (to the end of the row by default).
  std::string Text(int row, int column = 1, int length = -1) const {
    std::string text = console.RowText(row).substr(column - 1);
    return length < 0 ? text : text.substr(0, length);
  }
  // The row with trailing blanks removed.
  std::string Line(int row) const {
    std::string text = console.RowText(row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  // A local date as a time stamp, for ScratchDirectory::SetModified.
  static std::time_t LocalDate(int year, int month, int day) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    return std::mktime(&local);
  }
  bool Highlighted(int row, int column) const {
    Cell cell = console.At(row, column);
    return cell.fg == program->state.BackColor && cell.bg == program->state.ForeColor;
  }

 private:
  std::shared_ptr<ScratchDirectory> treeOwner_;

 public:
  ScratchDirectory& tree;
  DriveMap drives;
  Environment env;
  HeadlessConsole console;
  std::string hostCwd;
  std::unique_ptr<DosFiles> files;
  std::unique_ptr<Shell> shell;
  std::unique_ptr<Devices> devices;
  std::unique_ptr<Program> program;
};

}  // namespace tolvar::testing
