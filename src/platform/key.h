// Keys in the DOS model: one character, or NUL followed by a key code, and the readable
// notation used by scripts and the key check ("<F6><Down><Enter>", "<C-F5>").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar {

struct Key {
  bool extended = false;  // true: NUL + code
  uint8_t code = 0;

  constexpr bool operator==(const Key&) const = default;
  static constexpr Key Char(uint8_t c) { return Key{false, c}; }
  static constexpr Key Ext(uint8_t c) { return Key{true, c}; }
  // A plain character key, compared without regard to letter case.
  bool IsLetter(char letter) const;
  // The plain character, lower-cased; 0 for extended keys.
  char Lower() const;
};

namespace keys {
inline constexpr Key Enter = Key::Char(13);
inline constexpr Key Esc = Key::Char(27);
inline constexpr Key Tab = Key::Char(9);
inline constexpr Key Backspace = Key::Char(8);
inline constexpr Key CtrlBackspace = Key::Char(127);
inline constexpr Key Space = Key::Char(32);
inline constexpr Key F1 = Key::Ext(59);
inline constexpr Key F2 = Key::Ext(60);
inline constexpr Key F3 = Key::Ext(61);
inline constexpr Key F4 = Key::Ext(62);
inline constexpr Key F5 = Key::Ext(63);
inline constexpr Key F6 = Key::Ext(64);
inline constexpr Key F7 = Key::Ext(65);
inline constexpr Key F8 = Key::Ext(66);
inline constexpr Key F9 = Key::Ext(67);
inline constexpr Key F10 = Key::Ext(68);
inline constexpr Key CtrlF1 = Key::Ext(94);
inline constexpr Key CtrlF2 = Key::Ext(95);
inline constexpr Key CtrlF3 = Key::Ext(96);
inline constexpr Key CtrlF4 = Key::Ext(97);
inline constexpr Key CtrlF5 = Key::Ext(98);
inline constexpr Key CtrlF6 = Key::Ext(99);
inline constexpr Key CtrlF10 = Key::Ext(103);
inline constexpr Key Home = Key::Ext(71);
inline constexpr Key Up = Key::Ext(72);
inline constexpr Key PgUp = Key::Ext(73);
inline constexpr Key Left = Key::Ext(75);
inline constexpr Key Right = Key::Ext(77);
inline constexpr Key End = Key::Ext(79);
inline constexpr Key Down = Key::Ext(80);
inline constexpr Key PgDn = Key::Ext(81);
inline constexpr Key Ins = Key::Ext(82);
inline constexpr Key Del = Key::Ext(83);
inline constexpr Key CtrlLeft = Key::Ext(115);
inline constexpr Key CtrlRight = Key::Ext(116);
inline constexpr Key CtrlEnd = Key::Ext(117);
inline constexpr Key CtrlPgDn = Key::Ext(118);
inline constexpr Key CtrlHome = Key::Ext(119);
inline constexpr Key CtrlPgUp = Key::Ext(132);
}  // namespace keys

// The user's name of a key: "Ctrl+F5", "Down", "Ctrl+Backspace", "a".
std::string KeyName(Key key);
// The program's code of a key: "NUL 98", "127".
std::string KeyCodeText(Key key);

// Script notation: plain characters stand for themselves; "<Name>" for named keys, with
// "C-" for Ctrl ("<C-F5>", "<C-a>", "<C-Backspace>"), "<lt>" for "<". Throws
// std::invalid_argument on an unknown name.
std::vector<Key> ParseKeys(std::string_view notation);
std::string FormatKeys(const std::vector<Key>& keys);

}  // namespace tolvar
