/*
 * Brings the program from the host's arguments and environment to the running source loop.
 * RunTolvarProcess builds the objects that Program works on, and RunTolvar then fills the State in
 * a fixed order, later steps relying on what earlier ones stored. The way out is a ProgramEnd
 * exception, caught in RunTolvarProcess.
 */
#include "start/startup.h"

#include <algorithm>

#include "platform/dos_search_path.h"
#include "platform/host_arguments.h"
#include "program/frame.h"
#include "program/screen_height.h"
#include "settings/configuration.h"
#include "settings/info_screen.h"
#include "start/command_line.h"
#include "start/source_loop.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

void PrepareScreen(Program& program) {
  program.NormalColors();
  program.console.Locate(1, 1);
  program.console.ShowCursor(true);
  program.console.ClearScreen();
}

// Without a height chosen the screen takes the terminal's; a chosen height the terminal
// cannot show is cut to its rows, and told.
void FitStartScreenRows(Program& program) {
  // Kept for the message, because fitting replaces ScreenRows.
  const int asked = program.state.ScreenRows;
  if (!FitScreenRows(program) || !program.state.ScreenRowsChosen) return;
  program.console.NewLine();
  program.console.PrintLine(" (TOLVAR / Configuration:) Screen height of" + PrintedNumber(asked) +
                            "rows does not fit this terminal: using" +
                            PrintedNumber(program.state.ScreenRows) + "rows.");
  program.console.Print(" [press any key to continue]");
  program.console.WaitKey();
}

void ShowStartScreen(Program& program) {
  State& s = program.state;
  // Set before PrepareScreen, so that the screen is cleared in the final colours.
  s.ForeColor = s.InvertVideo ? 7 : 0;
  s.BackColor = s.InvertVideo ? 0 : 7;
  PrepareScreen(program);
  program.console.PrintAt(1, 2, kProgramTitle);
  ShowBar(program, 2);
  program.NormalColors();
}

}  // namespace

void RunTolvar(Program& program, const std::vector<std::string>& tokens,
               const std::string& hostPath) {
  State& s = program.state;
  PrepareScreen(program);
  // Needed before ReadConfiguration, which looks for its file along this path.
  s.PathEnv = DosSearchPath(hostPath, program.files);
  ReadConfiguration(program);
  s.FileSpec.clear();
  s.ErrorFlag = 0;
  if (tokens.empty()) {
    program.console.NewLine();
    program.console.NewLine();
    program.console.Print(" Starting TOLVAR: Select Drive:\\Path\\[File] to go to !");
  } else {
    // Reset first, so that the test below sees only a request made by the command line.
    s.ExitRequest = 0;
    ParseCommandLine(program, tokens);
    if (s.ExitRequest) program.End();
  }
  // Waits for the command line to be parsed, so that the height fitted is the final one.
  FitStartScreenRows(program);
  if (s.ShowInfoAtStart) {
    InfoScreen(program);
    s.ShowInfoAtStart = 0;
  }
  ShowStartScreen(program);
  SourceLoop(program).Run();
}

void RunTolvarProcess(Console& console, const std::vector<std::string>& args) {
  const Environment env = Environment::FromProcess();
  DosFiles files = DosFiles::FromProcess(env);
  Shell shell(env);
  Devices devices(env);
  Program program(console, files, shell, devices);
  if (auto memory = env.Get("TOLVAR_MEMORY")) {
    const double bytes = ReadNumber(*memory);
    // The cap keeps the conversion within int64_t: 1e30 becomes 1e15. Zero or a negative number
    // leaves freeMemory as it was.
    if (bytes > 0) program.freeMemory = static_cast<int64_t>(std::min(bytes, 1e15));
  }
  // ProgramEnd is the normal end and needs no handling; other exceptions pass on to the caller.
  try {
    RunTolvar(program, CommandTokens(args, files, env), env.GetOr("PATH", ""));
  } catch (const ProgramEnd&) {
  }
}

}  // namespace tolvar
