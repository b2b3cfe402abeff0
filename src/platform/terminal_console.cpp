#include "platform/terminal_console.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string_view>

#include "platform/curses_include.h"
#include "platform/terminfo_entry.h"

namespace tolvar {
namespace {

// How long an ESC waits for the rest of a sequence before it counts as the ESC key; curses'
// default of a second makes ESC feel broken.
constexpr int kEscapeWaitMs = 25;

// Curses' key table. Sequences it lacks get codes of our own, far above the ones it gives
// the extended key names of a terminfo entry (one a name, counted up from KEY_MAX).
class CursesKeyTable : public KeySequenceTable {
 public:
  int Defined(const std::string& bytes) override { return key_defined(bytes.c_str()); }

  int Define(const std::string& bytes) override {
    while (nextCode_ <= kLastCode && has_key(nextCode_)) ++nextCode_;
    if (nextCode_ > kLastCode || define_key(bytes.c_str(), nextCode_) != OK) return 0;
    return nextCode_++;
  }

  std::optional<std::string> ExtendedKey(const char* capName) override {
    const char* value = tigetstr(capName);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return std::nullopt;
    return std::string(value);
  }

 private:
  // Curses keeps key codes in 16 bits.
  static constexpr int kLastCode = 0xFFFF;
  // Far beyond the extended key names any terminfo entry has; a code in use is still
  // passed over, so no terminal's codes are scanned at start.
  static constexpr int kFirstOwnCode = KEY_MAX + 4097;

  int nextCode_ = kFirstOwnCode;
};

// Wide-character drawing needs a UTF-8 character type. Only LC_CTYPE changes, so numbers are
// still printed the same way in every locale.
void UseUtf8CharacterType() {
  std::setlocale(LC_CTYPE, "");
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

bool BackspaceSendsCtrlH() {
  const char* kbs = tigetstr("kbs");
  return kbs != nullptr && kbs != reinterpret_cast<const char*>(-1) &&
         std::string_view(kbs) == "\b";
}

ColorDepth SetUpColors() {
  if (!has_colors() || start_color() != OK) return ColorDepth::kNone;
  ColorDepth depth = ChooseColorDepth(true, COLORS, COLOR_PAIRS);
  if (depth == ColorDepth::kEight) assume_default_colors(CursesColor(0), CursesColor(7));
  for (const ColorPair& pair : PairsOf(depth)) init_pair(pair.pair, pair.fg, pair.bg);
  return depth;
}

bool InputHungUp() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

std::unique_ptr<TerminalConsole> TerminalConsole::Open(std::string& error) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "TOLVAR needs a terminal on its standard input and output.";
    return nullptr;
  }
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    error = "The terminal type is not set (TERM).";
    return nullptr;
  }
  if (!TerminfoHasEntry(type)) {
    error = std::string("Unknown terminal type \"") + type + "\" (TERM).";
    return nullptr;
  }
  UseUtf8CharacterType();
  screen* terminal = newterm(nullptr, stdout, stdin);
  if (terminal == nullptr) {
    error = std::string("The terminal \"") + type + "\" cannot be used.";
    return nullptr;
  }
  set_term(terminal);
  return std::unique_ptr<TerminalConsole>(new TerminalConsole(terminal));
}

TerminalConsole::TerminalConsole(screen* terminal)
    : Console(getmaxy(stdscr)),
      terminal_(terminal),
      depth_(ColorDepth::kNone),
      decoder_(BackspaceSendsCtrlH()),
      reader_(decoder_, [this](bool wait) { return ReadInput(wait); }) {
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  // Curses would put off drawing while keys are waiting, so keys typed during long work would
  // hide its progress.
  typeahead(-1);
  set_escdelay(kEscapeWaitMs);
  depth_ = SetUpColors();
  CursesKeyTable table;
  decoder_.Learn(table);
}

TerminalConsole::~TerminalConsole() {
  endwin();
  delscreen(terminal_);
}

int TerminalConsole::TerminalColumns() const { return getmaxx(stdscr); }

Key TerminalConsole::WaitKey() { return *ReadKey(true); }

std::optional<Key> TerminalConsole::PollKey() { return ReadKey(false); }

std::optional<Key> TerminalConsole::ReadKey(bool wait) {
  for (;;) {
    Present();
    std::optional<KeyEvent> event = reader_.Next(wait);
    if (!event) {
      if (!wait) return std::nullopt;
      if (InputHungUp()) throw TerminalGone();
      continue;  // a read interrupted by a signal
    }
    if (event->resized) {
      FollowResize();
      continue;
    }
    return event->key;
  }
}

std::optional<TerminalInput> TerminalConsole::ReadInput(bool wait) {
  wtimeout(stdscr, wait ? -1 : 0);
  wint_t ch = 0;
  int result = wget_wch(stdscr, &ch);
  if (result == ERR) return std::nullopt;
  return TerminalInput{result == KEY_CODE_YES, static_cast<uint32_t>(ch)};
}

void TerminalConsole::FlushKeys() {
  flushinp();
  reader_.Discard();
}

int64_t TerminalConsole::ClockMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void TerminalConsole::Beep(int, int) { beep(); }

void TerminalConsole::Suspend() {
  def_prog_mode();
  endwin();
}

void TerminalConsole::Resume() {
  reset_prog_mode();
  Repaint();
}

void TerminalConsole::FollowResize() {
  ResizeGrid(getmaxy(stdscr));
  Repaint();
}

void TerminalConsole::Repaint() {
  wclear(stdscr);
  shownValid_ = false;
  cursorMode_ = -1;
  Present();
}

void TerminalConsole::Present() {
  const std::vector<Cell>& grid = Grid();
  if (shown_.size() != grid.size()) shownValid_ = false;
  for (int row = 1; row <= Rows(); ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      size_t index = static_cast<size_t>((row - 1) * kColumns + (column - 1));
      if (shownValid_ && shown_[index] == grid[index]) continue;
      DrawCell(row, column, grid[index]);
    }
  }
  shown_ = grid;
  shownValid_ = true;

  int cursorMode = CursorVisible() ? 2 : 0;
  if (cursorMode != cursorMode_) {
    if (curs_set(cursorMode) == ERR && cursorMode == 2) curs_set(1);
    cursorMode_ = cursorMode;
  }
  wmove(stdscr, CursorRow() - 1, CursorColumn() - 1);
  wrefresh(stdscr);
}

void TerminalConsole::DrawCell(int row, int column, Cell cell) {
  // The right half of a wide character is drawn with its left half.
  if (cell.width == 0) return;
  CellLook look = LookOf(cell.fg, cell.bg, depth_);
  attr_t attributes = (look.bold ? A_BOLD : A_NORMAL) | (look.reverse ? A_REVERSE : A_NORMAL);
  wchar_t glyph[3] = {static_cast<wchar_t>(cell.ch), static_cast<wchar_t>(cell.mark), L'\0'};
  // Curses moves on by the columns the C library gives a character; where that differs from
  // the grid's count, U+FFFD (and a blank for a right half) keeps every column in place.
  const bool sameWidth = wcwidth(glyph[0]) == cell.width;
  if (!sameWidth) glyph[0] = L'\uFFFD';
  if (!sameWidth || (cell.mark != 0 && wcwidth(glyph[1]) != 0)) glyph[1] = L'\0';
  cchar_t shown;
  setcchar(&shown, glyph, attributes, look.pair, nullptr);
  // The bottom-right cell reports an error (the cursor cannot move past it) but is drawn.
  mvwadd_wch(stdscr, row - 1, column - 1, &shown);
  if (!sameWidth && cell.width == 2) {
    const wchar_t blank[2] = {L' ', L'\0'};
    setcchar(&shown, blank, attributes, look.pair, nullptr);
    mvwadd_wch(stdscr, row - 1, column, &shown);
  }
}

}  // namespace tolvar
