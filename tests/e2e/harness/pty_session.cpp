/*
 * Runs a program on a pseudo-terminal and feeds its output to a libvterm screen that tests can
 * query. Pump is the one place that reads this output: it keeps the raw bytes, updates the screen
 * and sends the terminal's replies back to the program. The waits call Pump between checks, so the
 * screen follows the program only while a wait or a blocked Send is running. Rows and columns
 * count from 1 here, from 0 in libvterm.
 */
#include "e2e/harness/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "text/cp437.h"

namespace tolvar::e2e {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::string TrimRight(std::string text) {
  // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so everything
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int PaletteIndex(const VTermColor& color, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&color) : VTERM_COLOR_IS_DEFAULT_BG(&color)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&color)) return color.indexed.idx;
  return -2;  // a direct colour, which the program never sends
}

// The palette's order of the eight base colours and the DOS order are each other's inverse.
constexpr std::array<int, 8> kDosOfPalette = {0, 4, 2, 6, 1, 5, 3, 7};

// The pointers lead into the caller's strings, which must stay alive and unchanged until execve;
// the closing null is the end mark execve looks for.
std::vector<char*> PointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

int ScreenCell::DosForeground() const {
  if (fg < 0 || fg > 15) return fg < 0 ? -1 : fg;
  // Palette colour 3 becomes DOS 6, and bold or palette colour 11 makes it 14. The background has
  // no such rule for bold.
  return kDosOfPalette[fg & 7] | ((fg >= 8 || bold) ? 8 : 0);
}

int ScreenCell::DosBackground() const {
  if (bg < 0 || bg > 15) return bg < 0 ? -1 : bg;
  return kDosOfPalette[bg & 7] | (bg >= 8 ? 8 : 0);
}

PtySession::PtySession(const SessionOptions& options)
    : rows_(options.rows), columns_(options.columns) {
  vterm_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(
      vterm_,
      [](const char* bytes, size_t length, void* self) {
        // Only collected here: this runs inside vterm_input_write, and sending could pump more
        // output into the terminal before that call is done.
        static_cast<PtySession*>(self)->replies_.append(bytes, length);
      },
      this);
  screen_ = vterm_obtain_screen(vterm_);
  // Static because libvterm keeps the pointer, not a copy. All sessions can share the table, since
  // each passes itself as the user data.
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks c{};
    c.settermprop = [](VTermProp prop, VTermValue* value, void* self) {
      return PtySession::OnTermProp(prop, value, self);
    };
    return c;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);

  // Everything the child needs is built before the fork.
  std::vector<std::string> argv = {options.program};
  argv.insert(argv.end(), options.args.begin(), options.args.end());
  std::vector<std::string> envp = ProgramEnvironment(options);
  std::vector<char*> argvPointers = PointersTo(argv);
  std::vector<char*> envpPointers = PointersTo(envp);
  const char* directory =
      options.workingDirectory.empty() ? nullptr : options.workingDirectory.c_str();

  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  child_ = forkpty(&master_, nullptr, nullptr, &size);
  if (child_ < 0) {
    vterm_free(vterm_);
    throw std::runtime_error(std::string("forkpty failed: ") + std::strerror(errno));
  }
  if (child_ == 0) {
    // The child leaves by _exit so that it does not run the exit handlers or flush the buffers it
    // inherited from the test process.
    if (directory != nullptr && chdir(directory) != 0) _exit(126);
    execve(argvPointers[0], argvPointers.data(), envpPointers.data());
    _exit(127);
  }
  // Pump reads until EAGAIN and Send pumps when a write gives EAGAIN; on a blocking descriptor
  // either could hang.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  std::array<char, 128> name{};
  if (ptsname_r(master_, name.data(), name.size()) == 0) programSide_ = name.data();
}

PtySession::~PtySession() {
  // A child already reaped is not signalled, as its process number may belong to another by now.
  // Otherwise SIGKILL cannot be ignored, so the blocking wait comes to an end and leaves no
  // zombie.
  if (!exitStatus_) {
    kill(child_, SIGKILL);
    Reap(0);
  }
  if (master_ >= 0) close(master_);
  vterm_free(vterm_);
}

int PtySession::OnTermProp(int prop, void* value, void* self) {
  auto* session = static_cast<PtySession*>(self);
  const auto* v = static_cast<const VTermValue*>(value);
  if (prop == VTERM_PROP_ALTSCREEN) session->alternateScreen_ = v->boolean != 0;
  if (prop == VTERM_PROP_CURSORVISIBLE) session->cursorVisible_ = v->boolean != 0;
  if (prop == VTERM_PROP_TITLE && v->string) session->title_ = v->string;
  return 1;
}

void PtySession::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
      // WaitForKeyRead compares this count to learn whether a reply went out while it was pumping.
      bytesSent_ += static_cast<uint64_t>(written);
    } else if (written < 0 && errno == EAGAIN) {
      Pump(milliseconds(10));  // the program is busy writing: keep its output flowing
    } else if (written < 0 && errno != EINTR) {
      return;  // the program is gone
    }
  }
}

void PtySession::SendReplies() {
  std::string replies;
  // Emptied before sending, because Send may pump and so come back here; the same replies would
  // otherwise go out twice.
  replies.swap(replies_);
  Send(replies);
}

bool PtySession::Pump(milliseconds timeout) {
  if (outputEnded_) {
    // With no output left to wait for, the sleep keeps the callers' loops from spinning.
    std::this_thread::sleep_for(std::min(timeout, milliseconds(10)));
    return false;
  }
  pollfd in{master_, POLLIN, 0};
  if (poll(&in, 1, static_cast<int>(timeout.count())) <= 0) return false;
  std::array<char, 65536> buffer;
  bool any = false;
  for (;;) {
    ssize_t got = read(master_, buffer.data(), buffer.size());
    if (got > 0) {
      output_.append(buffer.data(), static_cast<size_t>(got));
      vterm_input_write(vterm_, buffer.data(), static_cast<size_t>(got));
      any = true;
      SendReplies();
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    // EAGAIN: all read for now; EIO or end of file: every copy of the other side is closed.
    if (got == 0 || errno != EAGAIN) outputEnded_ = true;
    return any;
  }
}

bool PtySession::WaitUntil(const std::function<bool(const PtySession&)>& done,
                           milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // Checked before the time, so the condition is tested at least once, and once more after the
    // last Pump.
    if (done(*this)) return true;
    auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    if (left <= milliseconds(0)) return false;
    // Slices of at most 50 ms, so that a condition on something other than output, such as a file,
    // is tested again even while the program is silent.
    Pump(std::min(left, milliseconds(50)));
  }
}

bool PtySession::WaitForText(std::string_view text, milliseconds timeout) {
  return WaitUntil([text](const PtySession& s) { return s.Contains(text); }, timeout);
}

bool PtySession::WaitForRow(int row, std::string_view text, milliseconds timeout) {
  // The row is compared whole and without its trailing blanks, so a `text` that ends in a blank
  // never matches.
  return WaitUntil([row, text](const PtySession& s) { return s.RowText(row) == text; }, timeout);
}

bool PtySession::AsksForKey() const {
  // Polling the program's side of the terminal hands on what is still on its way there.
  const int side = open(programSide_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (side < 0) return false;
  pollfd unread{side, POLLIN, 0};
  const bool keysWaiting = poll(&unread, 1, 0) > 0 && (unread.revents & POLLIN) != 0;
  close(side);
  // Unread keys mean the program is about to wake, even if it still seems asleep in its read.
  if (keysWaiting) return false;
  // The call it sleeps in: "0 0x0 ..." is read(0, ...); "running" while it runs.
  std::ifstream call("/proc/" + std::to_string(child_) + "/syscall");
  long number = -1;
  std::string descriptor;
  call >> number >> descriptor;
  // For "running" the number fails to parse and becomes 0, which is SYS_read on x86-64; the
  // descriptor then stays empty and keeps the answer false.
  return number == SYS_read && descriptor == "0x0";
}

bool PtySession::WaitForKeyRead(milliseconds timeout) {
  // Tested up front on this process itself; without the file AsksForKey would be false each time
  // and the wait would merely time out.
  if (!std::ifstream("/proc/self/syscall"))
    throw std::runtime_error("this kernel does not tell the call a process sleeps in");
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (AsksForKey()) {
      // Asleep, it has written all it will until the next key.
      const uint64_t sent = bytesSent_;
      while (Pump(milliseconds(0))) {
      }
      if (bytesSent_ == sent) return true;
      continue;  // the terminal answered a query: the program reads on
    }
    if (Clock::now() >= deadline) return false;
    Pump(milliseconds(10));
  }
}

bool PtySession::Reap(int options) {
  int status = 0;
  pid_t result;
  do {
    result = waitpid(child_, &status, options);
  } while (result < 0 && errno == EINTR);
  // With WNOHANG waitpid gives 0 while the child still runs.
  if (result != child_) return false;
  // A death by signal is reported as shells do it: SIGKILL, 9, gives 137.
  exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

std::optional<int> PtySession::WaitExit(milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!exitStatus_ && !Reap(WNOHANG) && Clock::now() < deadline) Pump(milliseconds(10));
  // Whatever it wrote last is still to be shown.
  while (exitStatus_ && Pump(milliseconds(0))) {
  }
  // Empty when the program was still running at the deadline.
  return exitStatus_;
}

ScreenCell PtySession::Cell(int row, int column) const {
  ScreenCell result;
  VTermScreenCell cell{};
  // A position off the screen gives a default cell instead of an error.
  if (!vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell)) return result;
  result.width = cell.width;
  // The right half of a wide character: shown with its left half.
  if (cell.chars[0] == 0xFFFFFFFFu) result.text.clear();
  if (cell.chars[0] != 0 && cell.chars[0] != 0xFFFFFFFFu) {
    result.text.clear();
    // A cell may hold a base character followed by combining ones; the list ends at a 0 or at the
    // array's limit.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i)
      AppendUtf8(result.text, cell.chars[i]);
  }
  result.fg = PaletteIndex(cell.fg, true);
  result.bg = PaletteIndex(cell.bg, false);
  result.bold = cell.attrs.bold;
  result.reverse = cell.attrs.reverse;
  return result;
}

std::string PtySession::Row(int row) const {
  std::string text;
  // The result is UTF-8, and the right half of a wide character adds nothing, so an offset in it
  // is not a column.
  for (int column = 1; column <= columns_; ++column) text += Cell(row, column).text;
  return text;
}

std::string PtySession::RowText(int row) const { return TrimRight(Row(row)); }

bool PtySession::Contains(std::string_view text) const {
  // Each row is searched by itself: text that runs on into the next row is not found.
  for (int row = 1; row <= rows_; ++row)
    if (Row(row).find(text) != std::string::npos) return true;
  return false;
}

std::string PtySession::ScreenText() const {
  std::string text;
  for (int row = 1; row <= rows_; ++row) text += RowText(row) + "\n";
  return text;
}

int PtySession::CursorRow() const {
  VTermPos position;
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.row + 1;
}

int PtySession::CursorColumn() const {
  VTermPos position;
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.col + 1;
}

void PtySession::Resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  // The emulated screen changes size first, so that what the program draws in answer to the new
  // window size lands on a screen of that size.
  vterm_set_size(vterm_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

bool PtySession::ResizeAndWaitForRepaint(int rows, int columns, milliseconds timeout) {
  // Once the program sleeps and its output is drained, nothing drawn for the old size can arrive
  // after the erase, so the first row with text comes from the repaint.
  if (!WaitForKeyRead(timeout)) return false;
  EraseDisplay();
  Resize(rows, columns);
  return WaitUntil(
      [](const PtySession& s) {
        for (int row = 1; row <= s.Rows(); ++row)
          if (!s.RowText(row).empty()) return true;
        return false;
      },
      timeout);
}

void PtySession::HangUp() {
  close(master_);
  // Marks the descriptor as closed for the destructor, and the ended output keeps Pump from
  // polling it.
  master_ = -1;
  outputEnded_ = true;
}

void PtySession::EraseDisplay() {
  // Saved and restored around the erase: the program still believes in its pen and cursor.
  constexpr std::string_view kErase = "\0337\033[0m\033[2J\0338";
  // The bytes go to the emulator alone; the program is not told. The pen is reset before the erase
  // so that the cleared cells take the default colours.
  vterm_input_write(vterm_, kErase.data(), kErase.size());
}

}  // namespace tolvar::e2e
