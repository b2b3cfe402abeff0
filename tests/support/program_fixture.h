// A program on the headless console, with drive C: mapped to a temporary tree and the
// current directory at its root (C:\), for screen tests.
#pragma once

#include <memory>
#include <string>

#include "platform/devices.h"
#include "platform/dos_files.h"
#include "platform/environment.h"
#include "platform/headless_console.h"
#include "platform/shell.h"
#include "start/program.h"
#include "support/temp_tree.h"

namespace tolvar::testing {

class ProgramFixture {
 public:
  explicit ProgramFixture(int rows = 25, std::string cwd = {}) : console(rows) {
    DriveMap drives;
    drives.Map('C', tree.Path());
    files = std::make_unique<DosFiles>(drives, cwd.empty() ? tree.Path() : tree.Path(cwd));
    env.Set("PATH", tree.Path("bin"));
    shell = std::make_unique<Shell>(env);
    devices = std::make_unique<Devices>(env);
    program = std::make_unique<Program>(console, *files, *shell, *devices);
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
  bool Highlighted(int row, int column) const {
    Cell cell = console.At(row, column);
    return cell.fg == program->state.BackColor && cell.bg == program->state.ForeColor;
  }

  TempTree tree;
  Environment env;
  HeadlessConsole console;
  std::unique_ptr<DosFiles> files;
  std::unique_ptr<Shell> shell;
  std::unique_ptr<Devices> devices;
  std::unique_ptr<Program> program;
};

}  // namespace tolvar::testing
