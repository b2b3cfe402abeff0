// The viewer's keys: scrolling, the cursor, stepping through items, the GOTO prompt, line
// and item marks, the command shell and the two toggles; the tools they open are in
// viewer_tools.cpp.
#include <algorithm>

#include "program/frame.h"
#include "reader/viewer.h"
#include "text/basic_text.h"

namespace tolvar {

Viewer::Outcome Viewer::Command(Key key) {
  if (key == keys::CtrlBackspace) return EndProgram();
  if (key == keys::Esc) return LeaveSource();
  if (key == keys::Space) return KeyHelp();
  if (!key.extended) {
    if (key.code >= '0' && key.code <= '9') return GotoPrompt(static_cast<char>(key.code));
    return Outcome::Stay;
  }
  if (Scroll(key)) {
    Draw();
  } else if (MoveCursor(key)) {
    PlaceCursor();
  } else if (key == keys::Left || key == keys::Right) {
    return StepItem(key == keys::Left ? -1 : 1);
  } else if (key == keys::F1) {
    MarkTop();
  } else if (key == keys::F2) {
    MarkEnd();
  } else if (key == keys::F3) {
    s_.MarkTop = s_.MarkEnd = s_.MarkActive = 0;
    Draw();
  } else if (key == keys::F7) {
    Search();
  } else if (key == keys::F8) {
    return Setup();
  } else if (key == keys::Ins) {
    MarkItem(2);
  } else if (key == keys::Del) {
    MarkItem(1);
  } else if (key == keys::CtrlF1) {
    CommandShell();
  } else if (key == keys::CtrlF2) {
    s_.ReplaceActive = 1 - s_.ReplaceActive;
    program_.ConfirmBeep();
  } else if (key == keys::CtrlF4) {
    ToggleReplyFormatting();
  }
  return Outcome::Stay;
}

// The scroll keys; true when the view is to be drawn again.
bool Viewer::Scroll(Key key) {
  const int page = s_.TextRows();
  const int lastPage = std::max(0, s_.ShownLines - page);
  if (key == keys::Up) {
    if (top_ == 0) return false;
    --top_;
  } else if (key == keys::Down) {
    if (top_ + 1 > s_.ShownLines) return false;
    ++top_;
  } else if (key == keys::PgUp) {
    top_ = std::max(0, top_ - page);
  } else if (key == keys::PgDn) {
    top_ = top_ + page <= s_.ShownLines ? top_ + page : lastPage;
  } else if (key == keys::CtrlPgUp) {
    top_ = 0;
  } else if (key == keys::CtrlPgDn) {
    top_ = lastPage;
    s_.CursorRow = 1;
  } else {
    return false;
  }
  return true;
}

// The cursor keys, which move the text cursor and never scroll.
bool Viewer::MoveCursor(Key key) {
  if (key == keys::Home) s_.CursorRow = std::max(1, s_.CursorRow - 1);
  else if (key == keys::End) s_.CursorRow = std::min(s_.TextRows(), s_.CursorRow + 1);
  else if (key == keys::CtrlHome) s_.CursorRow = 1;
  else if (key == keys::CtrlEnd) s_.CursorRow = s_.TextRows();
  else return false;
  return true;
}

Viewer::Outcome Viewer::StepItem(int step) {
  if (step > 0) s_.ReplyOpen = 0;
  ShowBusy();
  return ShowItem(s_.CurrentItem + step);
}

Viewer::Outcome Viewer::GotoPrompt(char firstDigit) {
  const std::string prompt = "Msg.#" + PrintedNumber(s_.CurrentItem) + " of" +
                             PrintedNumber(s_.ItemCount) + " GOTO Msg.No. (0,1=Start):  ";
  std::string digits(1, firstDigit);
  for (;;) {
    ShowBar(program_, s_.ScreenRows, prompt + digits);
    const Key key = console_.WaitKey();
    if (key == keys::Esc) {
      digits.clear();
      break;
    }
    if (key == keys::Enter) break;
    if (key == keys::Backspace && !digits.empty()) digits.pop_back();
    if (!key.extended && key.code >= '0' && key.code <= '9' && digits.size() < 3)
      digits += static_cast<char>(key.code);
  }
  ShowStatusLine(program_);
  if (digits.empty()) {
    PlaceCursor();
    return Outcome::Stay;
  }
  ShowBusy();
  return ShowItem(std::clamp(std::stoi(digits), 1, std::max(s_.ItemCount, 1)));
}

void Viewer::MarkTop() {
  const int line = CursorLine();
  if (s_.MarkEnd != 0 && s_.MarkEnd < line) {
    s_.MarkTop = s_.MarkEnd + 1;
    s_.MarkEnd = line;
  } else {
    s_.MarkTop = line;
  }
  s_.MarkActive = 1;
  Draw();
}

void Viewer::MarkEnd() {
  const int line = CursorLine() - 1;
  if (s_.MarkTop != 0 && s_.MarkTop > line) {
    s_.MarkEnd = s_.MarkTop;
    s_.MarkTop = line + 1;
  } else {
    s_.MarkEnd = line;
  }
  s_.MarkActive = 1;
  Draw();
}

void Viewer::MarkItem(int mark) {
  if (s_.ItemCount <= 1) {
    program_.ErrorBeep();
    return;
  }
  int& current = s_.ItemMark[s_.CurrentItem];
  if (mark == 1 || current == 0 || current == 1) current = mark;
  program_.ConfirmBeep();
}

void Viewer::CommandShell() {
  program_.RunCommandShell();
  ShowStatusLine(program_);
  Draw();
}

void Viewer::ToggleReplyFormatting() {
  program_.ConfirmBeep();
  const bool wasOn = s_.ReplyOpen == 1;
  s_.ReplyOpen = wasOn ? 0 : 1;
  ShowBar(program_, s_.ScreenRows,
          std::string("Formatting REPLY LINES toggled ") + (wasOn ? "OFF !  " : "ON !   ") +
              "-- press any key to continue ");
  console_.WaitKey();
  ShowStatusLine(program_);
  PlaceCursor();
}

}  // namespace tolvar
