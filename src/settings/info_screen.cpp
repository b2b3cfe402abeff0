/*
 * Builds a fixed page of text, prints it from the top down to the row above a prompt, and acts on
 * the one key pressed there. When the display is too low for the whole page, the prompt keeps its
 * place on the last row and the text loses its bottom rows.
 */
#include "settings/info_screen.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "program/program.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

constexpr int kInfoScreenRows = 25;      // the text above, the prompt on the last row
constexpr char kRuleCharacter = '\xC4';  // CP437 horizontal line
constexpr std::string_view kPrompt = "Press any key to continue / [ESC] to return to DOS ";

std::string RuleLine() { return " " + std::string(78, kRuleCharacter); }

// The 24 rows of text, each 80 characters.
std::vector<std::string> InfoScreenRows() {
  // The two empty texts at the end bring the list to 24 entries. InfoScreen indexes it without a
  // check, so a line dropped here needs another in its place or a lower kInfoScreenRows.
  const std::vector<std::string> texts = {
      RuleLine(),
      std::string(" ") + kProgramTitle,
      RuleLine(),
      " ===========    DOS text mode reader for mail and newsgroup files,  Html pages",
      " TOLVAR.exe    and other text files: to browse items or files series, copy or",
      " ===========    edit copied text to reply mail or to save (parts of) files.",
      "                Please read TOLVAR.DOC for details !",
      "",
      " DOS COMMAND LINE SWITCHES useable:",
      " /i = re-/invert screen video",
      " /v-nn = set default 25-line screen rows to NN lines",
      " /m = fuzzy fromatted eMail-files WITHOUT a period-line at the end of an item",
      " /n = Newsgroup (default); regular formatted eMail/Newsgroup message files",
      " /h = Html-Page, or Text if no mark-up found (no Header information is read)",
      " /sX- = File-Series with either 'LoadFile.*' or '*.Ext' given with DOS call",
      "       X = e (extension), r (root filename), * (all in a DIR)",
      " /t = set Reply filenames for Netmail (default is those for Nettamer)",
      " /z = purge ^Z char (use *ONLY* with text/mail files !!! read the DOC !!!)",
      " /w-nn = displayed line width nn chars /l-nn = Reply formatted lines nn chars",
      " /c-x = characters of items: x = auto (default), cp437, utf-8 or latin-1",
      " [d:\\path\\]FileName.Ext = Source file(s) (or wildcards) - no switch char.(/)!",
      RuleLine(),
      "",
      "",
  };
  std::vector<std::string> rows;
  for (const std::string& text : texts) rows.push_back(FixedField(text, kScreenColumns));
  return rows;
}

}  // namespace

void InfoScreen(Program& program) {
  Console& console = program.console;
  // On a 50-row display the prompt stays on row 25; on a 20-row display it moves up to row 20, and
  // the last five texts are not printed.
  const int promptRow = std::min(kInfoScreenRows, console.DisplayRows());
  console.ClearScreen();
  const std::vector<std::string> rows = InfoScreenRows();
  for (int row = 1; row < promptRow; ++row) console.PrintAt(row, 1, rows[row - 1]);

  program.HighlightColors();
  // The whole row is cleared after the change of colours, so that the highlight runs across it and
  // not just behind the prompt's text.
  console.ClearRow(promptRow);
  console.PrintAt(promptRow, 2, kPrompt);

  if (console.WaitKey() == keys::Esc) program.End();
  // Set before the clearing, so that the caller gets a screen in the normal colours and not in the
  // prompt's.
  program.NormalColors();
  console.ClearScreen();
}

}  // namespace tolvar
