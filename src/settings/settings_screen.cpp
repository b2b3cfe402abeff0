#include "settings/settings_screen.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "program/frame.h"
#include "program/screen_height.h"
#include "settings/buffer_window_editor.h"
#include "settings/colour_chooser.h"
#include "settings/number_question.h"
#include "settings/printer_port_question.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

// The two pages share no letter; a letter of the page not shown does nothing.
enum class Page { Display, Output };

constexpr std::string_view kDefineNew = "- Define new [number]: ";
constexpr int kShortestLine = 20;      // for the display width and for quoted reply lines
constexpr int kQuotePrefixLength = 2;  // the "> " before a quoted reply line

// "ON " is padded to the length of "OFF", so the text after it does not shift when the flag flips.
std::string OnOff(int flag) { return flag ? "ON " : "OFF"; }

std::string PageText(const State& s, Page page) {
  if (page == Page::Display)
    return "[W]:Display WIDTH  [V]:Disp.HEIGHT  [C]:Color  [A]:Wrapping: " + OnOff(s.WrapLines) +
           "  [D]:DirCols";
  return "[L]:Rep.Line Length  [T]:Mailer  [B]:<Brackets>:" + OnOff(s.AddressBrackets) +
         "  [P]:Printer  [X]:Window";
}

// Any value other than 0 counts as on and becomes 0.
void Toggle(int& flag) { flag = flag ? 0 : 1; }

// Both ends belong to the range. The test is made on the 64-bit value, before the callers narrow
// it to int, so a huge number is refused instead of being cut to a small one.
bool InRange(int64_t value, int low, int high) { return value >= low && value <= high; }

// Wrapping goes off, or on when lines are narrower than the screen; full-width lines are
// never wrapped.
void ToggleWrapping(Program& program) {
  State& s = program.state;
  // Switching off comes first and works at any width; only switching on depends on DisplayWidth.
  if (s.WrapLines)
    s.WrapLines = 0;
  else if (s.DisplayWidth < kScreenColumns)
    s.WrapLines = 1;
  else
    program.ErrorBeep();
}

void AskDisplayWidth(Program& program) {
  State& s = program.state;
  AskNumber(program, "Present LENGTH of lines displayed is" + PrintedNumber(s.DisplayWidth),
            kDefineNew, [&](int64_t width) {
              if (!InRange(width, kShortestLine, kScreenColumns)) return false;
              s.DisplayWidth = static_cast<int>(width);
              // A width below the screen's also switches wrapping on; ToggleWrapping can switch it
              // off again afterwards.
              if (width < kScreenColumns) s.WrapLines = 1;
              return true;
            });
}

// A height the display cannot show now is refused, and told.
void AskScreenHeight(Program& program) {
  State& s = program.state;
  std::string refusal;
  AskNumber(
      program, "Present number of text lines displayed is" + PrintedNumber(s.ScreenRows),
      kDefineNew,
      [&](int64_t rows) {
        if (!InRange(rows, kMinScreenRows, kMaxScreenRows)) return false;
        const int shown = program.console.DisplayRows();
        if (rows > shown) {
          refusal = "This terminal shows only" + PrintedNumber(shown) + "rows ! ";
          return false;
        }
        s.ScreenRows = static_cast<int>(rows);
        s.ScreenRowsChosen = true;
        return true;
      },
      &refusal);
}

void AskDirColumns(Program& program) {
  AskNumber(program, {},
            "Enter number of directory listing columns (1, 2, or 3): ", [&](int64_t columns) {
              if (!InRange(columns, 1, 3)) return false;
              // Stored one lower than entered: 1, 2 or 3 columns become 0, 1 or 2.
              program.state.DirColumnsMinusOne = static_cast<int>(columns - 1);
              return true;
            });
}

// Shown and entered with the "> " a quoted line begins with.
void AskReplyLineLength(Program& program) {
  State& s = program.state;
  AskNumber(program,
            "Line Length for reply quotes presently set to" +
                PrintedNumber(s.ReplyLineLength + kQuotePrefixLength),
            kDefineNew, [&](int64_t length) {
              // The limits hold for the length with its prefix. An entry of 70 is stored as 68 and
              // shown as 70 next time; the shortest entry, 20, is stored as 18.
              if (!InRange(length, kShortestLine, kScreenColumns)) return false;
              s.ReplyLineLength = static_cast<int>(length - kQuotePrefixLength);
              return true;
            });
}

// Space takes the other naming convention for reply files; any other key keeps this one.
void AskReplyNames(Program& program) {
  State& s = program.state;
  const std::string present = s.NetmailNames ? "NETMAIL" : "NETTAMER";
  const std::string other = s.NetmailNames ? "NETTAMER" : "NETMAIL";
  ShowBar(program, s.ScreenRows,
          "Mailout for " + present + ": - change to " + other + ":[SPACE] - Ok:[any other key] ");
  // Nothing needs to be drawn after the key, since SettingsScreen puts its bar over the question
  // on its next round.
  if (program.console.WaitKey() == keys::Space) Toggle(s.NetmailNames);
}

void RunDisplayLetter(Program& program, char letter) {
  switch (letter) {
    case 'a':
      return ToggleWrapping(program);
    case 'w':
      return AskDisplayWidth(program);
    case 'v':
      return AskScreenHeight(program);
    case 'c':
      return ColourChooser(program);
    case 'd':
      return AskDirColumns(program);
    default:
      return;
  }
}

// Expects a lower-case letter, as RunDisplayLetter does; an unknown one falls to the default and
// the menu simply comes again.
void RunOutputLetter(Program& program, char letter) {
  switch (letter) {
    case 'b':
      return Toggle(program.state.AddressBrackets);
    case 'l':
      return AskReplyLineLength(program);
    case 'p':
      return PrinterPortQuestion(program);
    case 't':
      return AskReplyNames(program);
    case 'x':
      return BufferWindowEditor(program);
    default:
      return;
  }
}

}  // namespace

void SettingsScreen(Program& program) {
  Page page = Page::Display;
  for (;;) {
    ShowBar(program, program.state.ScreenRows, PageText(program.state, page));
    const Key key = program.console.WaitKey();
    // A terminal made smaller or larger meanwhile; the caller draws its screen again when
    // the height changed.
    FitScreenRows(program);
    // Tested after FitScreenRows, so that a change of size is noticed even when this key leaves
    // the screen.
    if (key == keys::Esc || key == keys::Enter) break;
    // Space turns the page here and so never reaches the letter functions.
    if (key == keys::Space)
      page = page == Page::Display ? Page::Output : Page::Display;
    else if (page == Page::Display)
      RunDisplayLetter(program, key.Lower());
    else
      RunOutputLetter(program, key.Lower());
  }
  ClearMessageRow(program);
}

}  // namespace tolvar
