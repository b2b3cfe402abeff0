// The viewer's key table, from which both its dispatch and its key help come, and its keys:
// scrolling, the cursor, stepping through items, the GOTO prompt, line and item marks, the
// command shell and the two toggles; the tools they open are in viewer_help_search_setup.cpp.
#include <algorithm>
#include <array>
#include <string_view>

#include "program/frame.h"
#include "reader/viewer.h"
#include "text/basic_text.h"

namespace tolvar {

namespace {

// The key help's lines, in the order SPACE shows them.
constexpr std::array<std::string_view, 4> kHelpTexts = {
    "[F1]:MarkTop [F2]:MarkEnd [F3]:Clear [^F3]:Xcode [F4]:Copy [F7]:Find [F9]:Prnt",
    "[F5]:Edit [^F5]:Reply [^F4]:Reply-Format  [F10]:Grab [^F10]:GetUrL  [F8]:Setup",
    "[F6]:Show Idx  [INS]:Set ***-Mark  [DEL]:Set DEL-mark  [^F2]:Toggle CHAR-set",
    "\x18/\x19:Scroll  ^PgUp/^PgDwn:Top/End  Home/End:Cursor(\x18\x19)  \x1b/\x1a"
    ":Prev./Next  ESC,SP",
};
// A key chosen on this line keeps the colours as they are.
constexpr size_t kHelpLineKeepingColours = 2;
// Bit values for KeyRow::helpLines. HelpLines tests bit 1 << i for the text at index i, so F7 with
// 1 | 2 = 3 is offered on the first two lines. No row carries the bit of the fourth line, which
// therefore offers no keys.
constexpr unsigned kOnLine1 = 1, kOnLine2 = 2, kOnLine3 = 4;

}  // namespace

const std::vector<Viewer::KeyRow>& Viewer::KeyTable() {
  using namespace keys;
  static const std::vector<KeyRow> table = [] {
    std::vector<KeyRow> rows = {
        {CtrlBackspace, &Viewer::EndProgram},
        {Esc, &Viewer::LeaveSource},
        {Space, &Viewer::KeyHelp},
        {Up, &Viewer::Scroll},
        {Down, &Viewer::Scroll},
        {PgUp, &Viewer::Scroll},
        {PgDn, &Viewer::Scroll},
        {CtrlPgUp, &Viewer::Scroll},
        {CtrlPgDn, &Viewer::Scroll},
        {Home, &Viewer::MoveCursor},
        {End, &Viewer::MoveCursor},
        {CtrlHome, &Viewer::MoveCursor},
        {CtrlEnd, &Viewer::MoveCursor},
        {Left, &Viewer::StepItem},
        {Right, &Viewer::StepItem},
        {F1, &Viewer::MarkTop, kOnLine1},
        {F2, &Viewer::MarkEnd, kOnLine1},
        {F3, &Viewer::ClearMarks, kOnLine1},
        {CtrlF3, &Viewer::Decode, kOnLine1},
        {F4, &Viewer::Append, kOnLine1},
        {F7, &Viewer::Search, kOnLine1 | kOnLine2},
        {F9, &Viewer::Print, kOnLine1},
        {F5, &Viewer::EditOutput, kOnLine2},
        {CtrlF5, &Viewer::Reply, kOnLine2},
        {CtrlF4, &Viewer::ToggleReplyFormatting, kOnLine2},
        {F10, &Viewer::GrabAddress, kOnLine2},
        {CtrlF10, &Viewer::RunAddressCommand, kOnLine2},
        {F8, &Viewer::Setup, kOnLine2},
        {F6, &Viewer::ItemList, kOnLine3},
        {Ins, &Viewer::MarkItem, kOnLine3},
        {Del, &Viewer::MarkItem, kOnLine3},
        {CtrlF2, &Viewer::ToggleReplacements, kOnLine3},
        {CtrlF1, &Viewer::CommandShell},
        {CtrlF6, &Viewer::ToggleMimeView},
    };
    for (char digit = '0'; digit <= '9'; ++digit)
      rows.push_back({Key::Char(static_cast<uint8_t>(digit)), &Viewer::GotoPrompt});
    return rows;
  }();
  return table;
}

std::vector<HelpLine> Viewer::HelpLines() {
  std::vector<HelpLine> lines;
  for (size_t i = 0; i < kHelpTexts.size(); ++i) {
    HelpLine line{kHelpTexts[i], {}, i == kHelpLineKeepingColours};
    for (const KeyRow& row : KeyTable())
      if (row.helpLines & (1u << i)) line.offered.push_back(row.key);
    lines.push_back(std::move(line));
  }
  return lines;
}

// Keys not in the table are passed over.
Viewer::Outcome Viewer::Command(Key key) {
  for (const KeyRow& row : KeyTable())
    if (row.key == key) return (this->*row.run)(key);
  return Outcome::Stay;
}

// The scroll keys; the view is drawn again when it moved.
Viewer::Outcome Viewer::Scroll(Key key) {
  const int page = s_.TextRows();
  // The top_ that puts the last line on the bottom row: 100 lines on 23 text rows give 77, and an
  // item shorter than the page gives 0.
  const int lastPage = std::max(0, s_.ShownLines - page);
  if (key == keys::Up) {
    if (top_ == 0) return Outcome::Stay;
    --top_;
  } else if (key == keys::Down) {
    // Down goes on past lastPage until top_ equals ShownLines and the text has left the screen;
    // DrawRow shows rows beyond the last line as blanks.
    if (top_ + 1 > s_.ShownLines) return Outcome::Stay;
    ++top_;
  } else if (key == keys::PgUp) {
    top_ = std::max(0, top_ - page);
  } else if (key == keys::PgDn) {
    // With 100 lines and 23 rows, PgDn from top_ 69 goes to 92, because 92 is still within the
    // item; from 92 the next step would be 115, so the view falls back to 77.
    top_ = top_ + page <= s_.ShownLines ? top_ + page : lastPage;
  } else if (key == keys::CtrlPgUp) {
    top_ = 0;
  } else if (key == keys::CtrlPgDn) {
    top_ = lastPage;
    s_.CursorRow = 1;
  }
  Draw();
  return Outcome::Stay;
}

// The cursor keys, which move the text cursor and never scroll.
Viewer::Outcome Viewer::MoveCursor(Key key) {
  if (key == keys::Home)
    s_.CursorRow = std::max(1, s_.CursorRow - 1);
  else if (key == keys::End)
    s_.CursorRow = std::min(s_.TextRows(), s_.CursorRow + 1);
  else if (key == keys::CtrlHome)
    s_.CursorRow = 1;
  else if (key == keys::CtrlEnd)
    s_.CursorRow = s_.TextRows();
  PlaceCursor();
  return Outcome::Stay;
}

// Left and Right: the item before or after this one.
Viewer::Outcome Viewer::StepItem(Key key) {
  const int step = key == keys::Left ? -1 : 1;
  // Only a step forward resets ReplyOpen, and it does so even on the last item, where ShowItem
  // clamps the number and loads the same item again.
  if (step > 0) s_.ReplyOpen = 0;
  ShowBusy();
  return ShowItem(s_.CurrentItem + step);
}

// Reads an item number on the bottom row, starting with the digit that opened the prompt. Esc, or
// Enter after all digits were removed, leaves the item and the view as they are.
Viewer::Outcome Viewer::GotoPrompt(Key firstDigit) {
  const std::string prompt = "Msg.#" + PrintedNumber(s_.CurrentItem) + " of" +
                             PrintedNumber(s_.ItemCount) + " GOTO Msg.No. (0,1=Start):  ";
  std::string digits(1, static_cast<char>(firstDigit.code));
  for (;;) {
    ShowBar(program_, s_.ScreenRows, prompt + digits);
    const Key key = console_.WaitKey();
    if (key == keys::Esc) {
      digits.clear();
      break;
    }
    if (key == keys::Enter) break;
    if (key == keys::Backspace && !digits.empty()) digits.pop_back();
    // The limit of four digits keeps the number within what std::stoi can return; further digits
    // are ignored until Backspace makes room.
    if (!key.extended && key.code >= '0' && key.code <= '9' && digits.size() < 4)
      digits += static_cast<char>(key.code);
  }
  ShowStatusLine(program_);
  if (digits.empty()) {
    PlaceCursor();
    return Outcome::Stay;
  }
  ShowBusy();
  // Here digits is not empty, which std::stoi needs. An entry of 0 becomes 1, and 9999 in a source
  // of 120 items shows item 120.
  return ShowItem(std::clamp(std::stoi(digits), 1, std::max(s_.ItemCount, 1)));
}

// Sets the start of the marked lines at the cursor. When an end mark lies above it, the two change
// roles, so that MarkTop is never below an end that is set.
Viewer::Outcome Viewer::MarkTop(Key) {
  const int line = CursorLine();
  if (s_.MarkEnd != 0 && s_.MarkEnd < line) {
    s_.MarkTop = s_.MarkEnd + 1;
    s_.MarkEnd = line;
  } else {
    s_.MarkTop = line;
  }
  s_.MarkActive = 1;
  Draw();
  return Outcome::Stay;
}

Viewer::Outcome Viewer::MarkEnd(Key) {
  const int line = CursorLine() - 1;
  if (s_.MarkTop != 0 && s_.MarkTop > line) {
    s_.MarkEnd = s_.MarkTop;
    s_.MarkTop = line + 1;
  } else {
    s_.MarkEnd = line;
  }
  s_.MarkActive = 1;
  Draw();
  return Outcome::Stay;
}

Viewer::Outcome Viewer::ClearMarks(Key) {
  s_.MarkTop = s_.MarkEnd = s_.MarkActive = 0;
  Draw();
  return Outcome::Stay;
}

// Ins sets the keep mark, Del the delete mark.
Viewer::Outcome Viewer::MarkItem(Key key) {
  if (s_.ItemCount <= 1) {
    program_.ErrorBeep();
    return Outcome::Stay;
  }
  const ItemMark mark = key == keys::Ins ? ItemMark::Keep : ItemMark::Delete;
  ItemMark& current = s_.ItemMark[s_.CurrentItem];
  if (mark == ItemMark::Delete || current == ItemMark::None || current == ItemMark::Delete)
    current = mark;
  program_.ConfirmBeep();
  return Outcome::Stay;
}

Viewer::Outcome Viewer::CommandShell(Key) {
  program_.RunCommandShell();
  return Redrawn();
}

Viewer::Outcome Viewer::ToggleReplacements(Key) {
  // Only the flag changes, and it must be 0 or 1 for the subtraction to toggle it. The item is
  // neither loaded nor drawn again here, so the text on the screen stays as it is.
  s_.ReplaceActive = 1 - s_.ReplaceActive;
  program_.ConfirmBeep();
  return Outcome::Stay;
}

// A MIME item shown decoded is shown raw, and back; the choice holds for the items that
// follow. Any other item has nothing to switch.
Viewer::Outcome Viewer::ToggleMimeView(Key) {
  if (!s_.ItemIsMime) {
    program_.ErrorBeep();
    return Outcome::Stay;
  }
  s_.MimeRawView = !s_.MimeRawView;
  ShowBusy();
  return ShowItem(s_.CurrentItem);
}

Viewer::Outcome Viewer::ToggleReplyFormatting(Key) {
  program_.ConfirmBeep();
  // A ReplyOpen value other than 1 counts as off and becomes 1.
  const bool wasOn = s_.ReplyOpen == 1;
  s_.ReplyOpen = wasOn ? 0 : 1;
  ShowBar(program_, s_.ScreenRows,
          std::string("Formatting REPLY LINES toggled ") + (wasOn ? "OFF !  " : "ON !   ") +
              "-- press any key to continue ");
  console_.WaitKey();
  return StatusLineAgain();
}

}  // namespace tolvar
