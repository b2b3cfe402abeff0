// What the terminal sends for a key, turned into the program's DOS keys. The rules live here,
// apart from the curses calls, so that they can be tried without a terminal: the terminal back
// end hands in what curses reads and the key table curses keeps.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/key.h"

namespace tolvar {

// An escape sequence that some terminal sends for a key.
struct KeySequence {
  std::string_view bytes;
  Key key;
};

// Every sequence known here, including the ones that a terminal's terminfo entry lacks
// (xterm's "\e[1~" Home, the Linux console's "\e[[A" F1, rxvt's "\e[5^" Ctrl+PgUp, ...).
std::span<const KeySequence> KnownKeySequences();

// A key capability that only the extended terminfo names carry ("kPRV5" is Ctrl+PgUp).
struct ExtendedKeyCap {
  const char* name;
  Key key;
};
std::span<const ExtendedKeyCap> ExtendedKeyCaps();

// The terminal's table of key sequences as curses keeps it.
class KeySequenceTable {
 public:
  virtual ~KeySequenceTable() = default;
  // The key code a sequence is read as: 0 when unknown, -1 when it is only the start of a
  // longer known sequence.
  virtual int Defined(const std::string& bytes) = 0;
  // Teaches the table a sequence under a new code of our own; that code, or 0 on failure.
  virtual int Define(const std::string& bytes) = 0;
  // The sequence of an extended key capability, when the terminal has one.
  virtual std::optional<std::string> ExtendedKey(const char* capName) = 0;
};

// Maps key codes and characters as curses delivers them to DOS keys.
class TerminalKeyDecoder {
 public:
  // `backspaceIsCtrlH`: the terminal's Backspace key sends ^H (terminfo kbs), so that ^H is
  // Backspace and not Ctrl+Backspace.
  explicit TerminalKeyDecoder(bool backspaceIsCtrlH = false)
      : backspaceIsCtrlH_(backspaceIsCtrlH) {}

  // Finds the code of every known sequence and extended key, teaching the table the
  // sequences it lacks. Codes with a fixed meaning keep it.
  void Learn(KeySequenceTable& table);

  // The DOS key of a curses key code (KEY_F(5), a learned code, ...); none for others.
  std::optional<Key> FromKeyCode(int code) const;
  // The DOS key of a typed character; none for characters without a CP437 glyph.
  std::optional<Key> FromCharacter(char32_t ch) const;

 private:
  bool backspaceIsCtrlH_;
  std::unordered_map<int, Key> learned_;
};

// One read from the terminal: a character or a curses key code.
struct TerminalInput {
  bool isKeyCode = false;
  uint32_t value = 0;
  bool operator==(const TerminalInput&) const = default;
};

// What a read yields: a key, or the news that the terminal changed size.
struct KeyEvent {
  bool resized = false;
  Key key;
  bool operator==(const KeyEvent&) const = default;
};

// Reads DOS keys from the terminal's input. ESC is resolved by looking at what has already
// arrived after it: "[" or "O" starts a sequence curses did not know, which is read to its
// final byte and dropped; any other input is kept for the next read; nothing means the ESC key.
class TerminalKeyReader {
 public:
  // Returns the next input; with `wait` false, none when nothing has arrived.
  using Source = std::function<std::optional<TerminalInput>(bool wait)>;

  TerminalKeyReader(const TerminalKeyDecoder& decoder, Source source)
      : decoder_(decoder), source_(std::move(source)) {}

  // With `wait`, blocks until a key or a resize; without, none when no key is waiting.
  std::optional<KeyEvent> Next(bool wait);
  // Forgets input kept back after an ESC.
  void Discard() { pending_.clear(); }

 private:
  std::optional<TerminalInput> Take(bool wait);
  std::optional<Key> ResolveEscape();
  void DropSequenceRest();

  const TerminalKeyDecoder& decoder_;
  Source source_;
  std::deque<TerminalInput> pending_;
};

}  // namespace tolvar
