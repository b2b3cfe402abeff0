#include "platform/terminal_console.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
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

// A string capability of the terminal without its padding ("$<5>"), which only the slow
// terminals of old needed; empty when the terminal has none.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return WithoutPadding(value);
}

// Colours are set by their numbers (setaf, setab), never through curses' colour pairs.
ColorDepth ColorDepthOfTerminal() {
  return ChooseColorDepth(!Capability("setaf").empty() && !Capability("setab").empty(),
                          tigetnum("colors"));
}

TerminalStrings StringsOf(ColorDepth depth) {
  TerminalStrings strings;
  strings.cursorTo = [cup = Capability("cup")](int row, int column) {
    return WithoutPadding(tiparm(cup.c_str(), row, column));
  };
  // Writing the last column of the last row scrolls a terminal with automatic margins that
  // lacks the delayed wrap.
  strings.lastCellScrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  strings.normal = Capability("sgr0");
  strings.bold = Capability("bold");
  strings.reverse = Capability("rev");
  if (depth == ColorDepth::kNone) return strings;
  strings.originalColors = Capability("op");
  const std::string setaf = Capability("setaf"), setab = Capability("setab");
  const int colors = depth == ColorDepth::kFull ? 16 : 8;
  for (int color = 0; color < colors; ++color)
    strings.foreground[color] = WithoutPadding(tiparm(setaf.c_str(), color));
  for (int color = 0; color < 8; ++color)
    strings.background[color] = WithoutPadding(tiparm(setab.c_str(), color));
  return strings;
}

int GlyphColumns(char32_t ch) { return wcwidth(static_cast<wchar_t>(ch)); }

TerminalPainter PainterForTerminal() {
  const ColorDepth depth = ColorDepthOfTerminal();
  return TerminalPainter(StringsOf(depth), depth, GlyphColumns);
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
  switch (LookUpTerminfoEntry(type)) {
    case TerminfoEntry::kUnknown:
      error = std::string("Unknown terminal type \"") + type + "\" (TERM).";
      return nullptr;
    case TerminfoEntry::kCannotPlaceCursor:
      error = std::string("The terminal \"") + type + "\" cannot place its cursor (TERM).";
      return nullptr;
    case TerminfoEntry::kUsable:
      break;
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
      painter_(PainterForTerminal()),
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
  CursesKeyTable table;
  decoder_.Learn(table);
  // Curses clears the screen at its first refresh; from then on its window stays untouched,
  // so that reading a key draws nothing of its own over the grid.
  Repaint();
}

TerminalConsole::~TerminalConsole() {
  RestoreTerminalLook();
  endwin();
  delscreen(terminal_);
}

int TerminalConsole::TerminalColumns() const { return getmaxx(stdscr); }

Key TerminalConsole::WaitKey() { return *ReadKey(true); }

std::optional<Key> TerminalConsole::WaitKeyOrResize() { return ReadKey(true, true); }

std::optional<Key> TerminalConsole::PollKey() { return ReadKey(false); }

std::optional<Key> TerminalConsole::ReadKey(bool wait, bool untilResize) {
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
      if (untilResize) return std::nullopt;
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
  RestoreTerminalLook();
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
  RestoreTerminalLook();  // curses clears in the terminal's own colours
  wclear(stdscr);
  wrefresh(stdscr);
  painter_.Forget();
  shown_.clear();
  cursorMode_ = -1;
  Present();
}

void TerminalConsole::Present() {
  const std::vector<Cell>& grid = Grid();
  painter_.SetTerminalSize(getmaxy(stdscr), getmaxx(stdscr));
  output_.clear();
  painter_.Paint(shown_, grid, output_);
  if (CursorRow() <= DisplayRows()) painter_.CursorTo(CursorRow(), CursorColumn(), output_);
  shown_ = grid;
  // Hidden before the cells are sent and shown after them, the cursor is never seen
  // anywhere but where the program put it.
  if (!CursorVisible()) SetCursorMode(0);
  Send(output_);
  if (CursorVisible()) SetCursorMode(2);
}

void TerminalConsole::SetCursorMode(int mode) {
  if (mode == cursorMode_) return;
  if (curs_set(mode) == ERR && mode == 2) curs_set(1);
  cursorMode_ = mode;
}

void TerminalConsole::RestoreTerminalLook() {
  output_.clear();
  painter_.Reset(output_);
  Send(output_);
}

void TerminalConsole::Send(const std::string& bytes) {
  for (size_t sent = 0; sent < bytes.size();) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data() + sent, bytes.size() - sent);
    if (written > 0) {
      sent += static_cast<size_t>(written);
    } else if (written < 0 && errno != EINTR) {
      return;  // the terminal is gone: reading a key tells
    }
  }
}

}  // namespace tolvar
