/*
 * Turns what curses reads into DOS keys, in two steps. The reader takes one input at a time, from
 * those it kept back or else from its source, settles ESC and resizes itself and hands the rest to
 * the decoder; input that gives no DOS key is passed over and the next is read. The decoder
 * answers key codes from the meanings curses fixes first, then from the codes gathered by Learn,
 * so Learn has to run before keys known only through the tables here are recognised.
 */
#include "platform/terminal_keys.h"

#include <array>

#include "platform/curses_include.h"
#include "text/cp437.h"

namespace tolvar {
namespace {

using namespace std::string_view_literals;

// F1 to F10 have consecutive extended codes, 59 to 68, so n must stay within 1 to 10; F11 and F12
// lie apart.
constexpr Key F(int n) { return Key::Ext(static_cast<uint8_t>(58 + n)); }
constexpr Key ShiftF(int n) { return Key::Ext(static_cast<uint8_t>(83 + n)); }
constexpr Key CtrlF(int n) { return Key::Ext(static_cast<uint8_t>(93 + n)); }
constexpr Key F11 = Key::Ext(133);
constexpr Key F12 = Key::Ext(134);

constexpr std::array kSequences = {
    // Home and End as xterm (both modes), the VT220 family, rxvt and the Linux console send them
    KeySequence{"\033[1~"sv, keys::Home},
    KeySequence{"\033[7~"sv, keys::Home},
    KeySequence{"\033[H"sv, keys::Home},
    KeySequence{"\033OH"sv, keys::Home},
    KeySequence{"\033[4~"sv, keys::End},
    KeySequence{"\033[8~"sv, keys::End},
    KeySequence{"\033[F"sv, keys::End},
    KeySequence{"\033OF"sv, keys::End},
    // Arrows, in normal and in application cursor mode
    KeySequence{"\033[A"sv, keys::Up},
    KeySequence{"\033[B"sv, keys::Down},
    KeySequence{"\033[C"sv, keys::Right},
    KeySequence{"\033[D"sv, keys::Left},
    KeySequence{"\033OA"sv, keys::Up},
    KeySequence{"\033OB"sv, keys::Down},
    KeySequence{"\033OC"sv, keys::Right},
    KeySequence{"\033OD"sv, keys::Left},
    KeySequence{"\033[5~"sv, keys::PgUp},
    KeySequence{"\033[6~"sv, keys::PgDn},
    KeySequence{"\033[2~"sv, keys::Ins},
    KeySequence{"\033[3~"sv, keys::Del},
    // F1-F12: xterm, the VT220 family (F1-F4), the Linux console (F1-F5)
    KeySequence{"\033OP"sv, F(1)},
    KeySequence{"\033OQ"sv, F(2)},
    KeySequence{"\033OR"sv, F(3)},
    KeySequence{"\033OS"sv, F(4)},
    KeySequence{"\033[11~"sv, F(1)},
    KeySequence{"\033[12~"sv, F(2)},
    KeySequence{"\033[13~"sv, F(3)},
    KeySequence{"\033[14~"sv, F(4)},
    KeySequence{"\033[[A"sv, F(1)},
    KeySequence{"\033[[B"sv, F(2)},
    KeySequence{"\033[[C"sv, F(3)},
    KeySequence{"\033[[D"sv, F(4)},
    KeySequence{"\033[[E"sv, F(5)},
    KeySequence{"\033[15~"sv, F(5)},
    KeySequence{"\033[17~"sv, F(6)},
    KeySequence{"\033[18~"sv, F(7)},
    KeySequence{"\033[19~"sv, F(8)},
    KeySequence{"\033[20~"sv, F(9)},
    KeySequence{"\033[21~"sv, F(10)},
    KeySequence{"\033[23~"sv, F11},
    KeySequence{"\033[24~"sv, F12},
    // Shift+F1-F10 as xterm sends them
    KeySequence{"\033[1;2P"sv, ShiftF(1)},
    KeySequence{"\033[1;2Q"sv, ShiftF(2)},
    KeySequence{"\033[1;2R"sv, ShiftF(3)},
    KeySequence{"\033[1;2S"sv, ShiftF(4)},
    KeySequence{"\033[15;2~"sv, ShiftF(5)},
    KeySequence{"\033[17;2~"sv, ShiftF(6)},
    KeySequence{"\033[18;2~"sv, ShiftF(7)},
    KeySequence{"\033[19;2~"sv, ShiftF(8)},
    KeySequence{"\033[20;2~"sv, ShiftF(9)},
    KeySequence{"\033[21;2~"sv, ShiftF(10)},
    // Ctrl+F1-F10 as xterm sends them
    KeySequence{"\033[1;5P"sv, CtrlF(1)},
    KeySequence{"\033[1;5Q"sv, CtrlF(2)},
    KeySequence{"\033[1;5R"sv, CtrlF(3)},
    KeySequence{"\033[1;5S"sv, CtrlF(4)},
    KeySequence{"\033[15;5~"sv, CtrlF(5)},
    KeySequence{"\033[17;5~"sv, CtrlF(6)},
    KeySequence{"\033[18;5~"sv, CtrlF(7)},
    KeySequence{"\033[19;5~"sv, CtrlF(8)},
    KeySequence{"\033[20;5~"sv, CtrlF(9)},
    KeySequence{"\033[21;5~"sv, CtrlF(10)},
    // Ctrl with the cursor block: xterm, then rxvt
    KeySequence{"\033[5;5~"sv, keys::CtrlPgUp},
    KeySequence{"\033[6;5~"sv, keys::CtrlPgDn},
    KeySequence{"\033[1;5H"sv, keys::CtrlHome},
    KeySequence{"\033[1;5F"sv, keys::CtrlEnd},
    KeySequence{"\033[1;5C"sv, keys::CtrlRight},
    KeySequence{"\033[1;5D"sv, keys::CtrlLeft},
    KeySequence{"\033[5^"sv, keys::CtrlPgUp},
    KeySequence{"\033[6^"sv, keys::CtrlPgDn},
    KeySequence{"\033[7^"sv, keys::CtrlHome},
    KeySequence{"\033[8^"sv, keys::CtrlEnd},
};

constexpr std::array kExtendedCaps = {
    ExtendedKeyCap{"kPRV5", keys::CtrlPgUp}, ExtendedKeyCap{"kNXT5", keys::CtrlPgDn},
    ExtendedKeyCap{"kHOM5", keys::CtrlHome}, ExtendedKeyCap{"kEND5", keys::CtrlEnd},
    ExtendedKeyCap{"kLFT5", keys::CtrlLeft}, ExtendedKeyCap{"kRIT5", keys::CtrlRight},
};

// A run of ten function-key codes of curses (xterm's numbering: 13-22 Shift, 25-34 Ctrl,
// 49-58 Alt) and the DOS code of its first key.
struct FunctionKeyRun {
  // The number given to KEY_F, not the key code itself.
  int firstCurses;
  uint8_t firstDos;
};
// The distance from a run's first key carries over: KEY_F(15) is 2 past KEY_F(13), so it gives 84
// + 2 = 86, Shift+F3.
constexpr std::array kFunctionKeyRuns = {FunctionKeyRun{1, 59}, FunctionKeyRun{13, 84},
                                         FunctionKeyRun{25, 94}, FunctionKeyRun{49, 104}};

// F11 and F12 are tested by themselves because the first run stops at F10. Numbers between the
// runs, such as KEY_F(23), give none.
std::optional<Key> FunctionKey(int code) {
  if (code == KEY_F(11)) return F11;
  if (code == KEY_F(12)) return F12;
  for (const FunctionKeyRun& run : kFunctionKeyRuns) {
    int offset = code - KEY_F(run.firstCurses);
    if (offset >= 0 && offset < 10) return Key::Ext(static_cast<uint8_t>(run.firstDos + offset));
  }
  return std::nullopt;
}

// Codes whose meaning curses fixes, with the keypad's corner keys.
std::optional<Key> FixedKeyCode(int code) {
  if (auto key = FunctionKey(code)) return key;
  switch (code) {
    case KEY_HOME:
    case KEY_FIND:
    case KEY_A1:
      return keys::Home;
    case KEY_END:
    case KEY_SELECT:
    case KEY_C1:
      return keys::End;
    case KEY_PPAGE:
    case KEY_A3:
      return keys::PgUp;
    case KEY_NPAGE:
    case KEY_C3:
      return keys::PgDn;
    case KEY_UP:
      return keys::Up;
    case KEY_DOWN:
      return keys::Down;
    case KEY_LEFT:
      return keys::Left;
    case KEY_RIGHT:
      return keys::Right;
    case KEY_IC:
      return keys::Ins;
    case KEY_DC:
      return keys::Del;
    case KEY_ENTER:
      return keys::Enter;
    case KEY_BACKSPACE:
      return keys::Backspace;
    default:
      return std::nullopt;
  }
}

// The longest unknown sequence dropped after ESC; more is typed text, not a sequence.
constexpr int kMaxSequenceLength = 32;

// Parameter bytes such as digits and ";" lie below this range, so they do not end a sequence.
bool IsFinalByte(uint32_t ch) { return ch >= 0x40 && ch <= 0x7E; }

}  // namespace

// The span views a constant table, so it stays valid for the whole run.
std::span<const KeySequence> KnownKeySequences() { return kSequences; }

std::span<const ExtendedKeyCap> ExtendedKeyCaps() { return kExtendedCaps; }

void TerminalKeyDecoder::Learn(KeySequenceTable& table) {
  for (const KeySequence& sequence : kSequences) {
    std::string bytes(sequence.bytes);
    int code = table.Defined(bytes);
    // Only 0 leads to teaching. A sequence reported as -1, the start of a longer one, stays
    // untaught and fails the test below, as does a failed Define.
    if (code == 0) code = table.Define(bytes);
    // Where two sequences share a code, emplace keeps the key of the earlier row.
    if (code > 0) learned_.emplace(code, sequence.key);
  }
  for (const ExtendedKeyCap& cap : kExtendedCaps) {
    std::optional<std::string> bytes = table.ExtendedKey(cap.name);
    if (!bytes) continue;
    int code = table.Defined(*bytes);
    // Unlike above, the terminal's own capability replaces a key already recorded for the code.
    if (code > 0) learned_.insert_or_assign(code, cap.key);
  }
}

// Learn may also record codes that have a fixed meaning; asking for the fixed one first is what
// makes it win.
std::optional<Key> TerminalKeyDecoder::FromKeyCode(int code) const {
  if (auto key = FixedKeyCode(code)) return key;
  auto found = learned_.find(code);
  if (found == learned_.end()) return std::nullopt;
  return found->second;
}

std::optional<Key> TerminalKeyDecoder::FromCharacter(char32_t ch) const {
  if (ch == 0x7F) return keys::Backspace;
  if (ch == 0x08) return backspaceIsCtrlH_ ? keys::Backspace : keys::CtrlBackspace;
  // NUL (Ctrl+Space) has no DOS character of its own.
  if (ch == 0) return std::nullopt;
  // Control characters pass through as they are, so Tab stays 9 and Ctrl+A stays 1.
  if (ch < 0x7F) return Key::Char(static_cast<uint8_t>(ch));
  // Glyphs of control codes (a typed arrow or house sign) would act as control keys.
  std::optional<uint8_t> byte = UnicodeToCp437(ch);
  // For example, é is 0x82 in CP437 and passes, while a right arrow is 0x1A and is refused.
  if (!byte || *byte < 0x80) return std::nullopt;
  return Key::Char(*byte);
}

std::optional<TerminalInput> TerminalKeyReader::Take(bool wait) {
  // Input kept back comes first and never blocks; `wait` matters only once none is left.
  if (pending_.empty()) return source_(wait);
  TerminalInput input = pending_.front();
  pending_.pop_front();
  return input;
}

std::optional<KeyEvent> TerminalKeyReader::Next(bool wait) {
  for (;;) {
    std::optional<TerminalInput> input = Take(wait);
    if (!input) return std::nullopt;
    std::optional<Key> key;
    // Tested before decoding, since the decoder has no key for a resize and the news would be
    // lost.
    if (input->isKeyCode && input->value == KEY_RESIZE) return KeyEvent{true, {}};
    if (input->isKeyCode)
      key = decoder_.FromKeyCode(static_cast<int>(input->value));
    else if (input->value == 27)
      key = ResolveEscape();
    else
      key = decoder_.FromCharacter(input->value);
    // Without a key, as after a dropped sequence, the loop reads on rather than reporting that
    // nothing is waiting.
    if (key) return KeyEvent{false, *key};
  }
}

std::optional<Key> TerminalKeyReader::ResolveEscape() {
  // Never waits, so that a lone ESC is answered at once instead of hanging until another key.
  std::optional<TerminalInput> next = Take(false);
  if (!next) return keys::Esc;
  if (!next->isKeyCode && (next->value == '[' || next->value == 'O')) {
    DropSequenceRest();
    return std::nullopt;
  }
  // Goes to the front to keep the typing order: ESC followed by x gives Esc now and x on the next
  // read.
  pending_.push_front(*next);
  return keys::Esc;
}

// Called with the "[" or "O" already taken. For the rest "1;3A" it drops "1", ";" and "3", then
// "A" as the final byte, and stops there.
void TerminalKeyReader::DropSequenceRest() {
  for (int i = 0; i < kMaxSequenceLength; ++i) {
    std::optional<TerminalInput> next = Take(false);
    if (!next) return;
    if (next->isKeyCode) {
      // Curses has already recognised this as a whole key, so it is no part of the sequence and is
      // kept.
      pending_.push_front(*next);
      return;
    }
    if (IsFinalByte(next->value)) return;
  }
}

}  // namespace tolvar
