#include "start/command_line.h"

#include <algorithm>

#include "program/frame.h"
#include "program/path_splitter.h"
#include "settings/charset_setting.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

// The number written from the switch's third character on (one separator follows the
// letter), rounded; 0 when there is none.
int SwitchNumber(const std::string& s) {
  // With "v:43" the number starts at the 4. In "v43" the 4 stands in the separator's place and
  // only 3 is read. The clamp comes before the cast, so a huge number cannot overflow the int.
  if (s.size() < 3) return 0;
  return static_cast<int>(
      std::clamp<int64_t>(RoundHalfEven(ReadNumber(s.substr(2))), -32768, 32767));
}

void SetScreenRows(Program& program, int rows) {
  Console& console = program.console;
  program.state.ScreenRows = std::clamp(rows > 0 ? rows : 25, kMinScreenRows, kMaxScreenRows);
  program.state.ScreenRowsChosen = true;
  if (console.Locate(program.state.ScreenRows, 1)) return;
  program.ErrorBeep();
  console.NewLine();
  console.PrintLine(" (TOLVAR / Command Line:) Invalid Screen Length Switch given ! ");
  console.Print(" [press any key to exit to DOS]");
  console.WaitKey();
  program.End();
}

void StartSeries(Program& program, const std::string& s, const std::string& original) {
  State& st = program.state;
  st.SeriesActive = 1;
  st.SetSourceType(SourceType::Series);
  SplitFileSpec(program, TrimRight(original.size() > 4 ? original.substr(4) : std::string()));
  st.SeriesDir = st.CurrentDir;
  st.SeriesRoot = st.SpecRoot;
  st.SeriesExt = st.SpecExt;
  switch (s.size() > 1 ? s[1] : ' ') {
    case 'r':
      st.SeriesMode = SeriesMode::SameRoot;
      st.SourceFile = st.SeriesDir + st.SeriesRoot + ".*";
      break;
    case 'e':
      st.SeriesMode = SeriesMode::SameExtension;
      st.SourceFile = st.SeriesDir + "*." + st.SeriesExt;
      break;
    case '*':
      st.SeriesMode = SeriesMode::AllFiles;
      st.SourceFile = st.SeriesDir + "*.*";
      break;
    default:
      break;
  }
}

void ApplySwitch(Program& program, const std::string& token) {
  State& st = program.state;
  const std::string s = ToLower(token.substr(1));
  using Type = SourceType;
  if (s == "i")
    st.InvertVideo = 1 - st.InvertVideo;
  else if (s == "?")
    st.ShowInfoAtStart = 1;
  else if (s == "m")
    st.SetSourceType(Type::Fuzzy);
  else if (s == "n")
    st.SetSourceType(Type::NewsMail);
  else if (s == "h")
    st.SetSourceType(Type::Html);
  else if (s == "t")
    st.NetmailNames = 1;
  else if (s == "z")
    st.PurgeCtrlZ = 1;
  else if (s == "q")
    st.AddressBrackets = 1;
  else if (s == "x")
    st.JumpMode = JumpMode::ListFirst;
  else if (s.empty())
    return;
  else if (s[0] == 'v')
    SetScreenRows(program, SwitchNumber(s));
  else if (s[0] == 'l') {
    int n = SwitchNumber(s);
    if (n > 0) st.ReplyLineLength = n;
    st.ReplyLineLength = std::clamp(st.ReplyLineLength, 20, 80) - 2;
  } else if (s[0] == 'w') {
    int n = SwitchNumber(s);
    if (n > 0) st.DisplayWidth = n;
    st.DisplayWidth = std::clamp(st.DisplayWidth, 20, 80);
  } else if (s[0] == 'p') {
    if (s.size() > 2 && s[2] >= '2' && s[2] <= '4') st.PrinterPort = std::string("LPT") + s[2];
  } else if (s[0] == 's') {
    StartSeries(program, s, token);
  } else if (s[0] == 'c') {
    // The character set of the items' text, written from the third character on.
    SetCharsetChoice(st, s.size() > 2 ? std::string_view(s).substr(2) : std::string_view());
  }
}

void RefuseSecondSource(Program& program) {
  program.console.Beep(400, 2);
  ClearMessageRow(program);
  program.console.Print("Two conflicting source files given ! Restart please. [press any key]");
  program.console.WaitKey();
  program.state.ExitRequest = 1;
}

}  // namespace

void ParseCommandLine(Program& program, std::vector<std::string> tokens) {
  State& st = program.state;
  st.DirectSource = 0;
  // Done before the loop, which leaves a "?" in last place alone.
  if (tokens.size() == 1 && tokens[0] == "?") tokens[0] = "/?";
  bool sourceTaken = false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    std::string token = tokens[i];
    const bool last = i + 1 == tokens.size();
    if (token == "?" && !last) token = "/?";
    if (token.find('/') != std::string::npos) {
      ApplySwitch(program, token);
      continue;
    }
    if (sourceTaken) {
      RefuseSecondSource(program);
      // The tokens after a second source name are not applied.
      return;
    }
    sourceTaken = true;
    st.SourceFile = token;
    st.DirectSource = 1;
    if (last) st.FileSpec.clear();
  }
}

}  // namespace tolvar
