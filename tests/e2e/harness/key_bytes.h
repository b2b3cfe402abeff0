// The bytes a terminal of the xterm family sends for the keys the end-to-end tests press
// (cursor keys in application mode, as the program sets the keypad).
#pragma once

namespace tolvar::e2e {

inline constexpr const char* kF1 = "\033OP";
inline constexpr const char* kF2 = "\033OQ";
inline constexpr const char* kF3 = "\033OR";
inline constexpr const char* kF4 = "\033OS";
inline constexpr const char* kF5 = "\033[15~";
inline constexpr const char* kF6 = "\033[17~";
inline constexpr const char* kF7 = "\033[18~";
inline constexpr const char* kF8 = "\033[19~";
inline constexpr const char* kF9 = "\033[20~";
inline constexpr const char* kCtrlF1 = "\033[1;5P";
inline constexpr const char* kCtrlF3 = "\033[1;5R";
inline constexpr const char* kCtrlF5 = "\033[15;5~";
inline constexpr const char* kCtrlF6 = "\033[17;5~";
inline constexpr const char* kDown = "\033OB";
inline constexpr const char* kRight = "\033OC";
inline constexpr const char* kEnd = "\033OF";
inline constexpr const char* kPgUp = "\033[5~";
inline constexpr const char* kPgDn = "\033[6~";
inline constexpr const char* kIns = "\033[2~";
inline constexpr const char* kDel = "\033[3~";

}  // namespace tolvar::e2e
