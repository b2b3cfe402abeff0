// The name a file taken from outside input (a mail's attachment, an encoded file's "begin"
// line) is written under: one that stays in the current directory, never hides itself, and
// can be printed on a terminal without acting on it.
#pragma once

#include <string>
#include <string_view>

namespace tolvar {

// The longest name a Linux file system takes, in bytes.
inline constexpr size_t kMaxFileNameBytes = 255;

// `name` reduced to its last path component ("/" or "\" before it) without blanks around
// it; each control character (C0, DEL, C1 as a UTF-8 character or as a lone byte, which an
// 8-bit terminal reads as one) and each leading dot replaced by "_"; a name longer than
// kMaxFileNameBytes cut at a character's end, keeping a short extension. `fallback` instead
// when nothing is left, the name is dots only, or the result is one of the program's own
// files in a directory (its settings "tolvar.usr", the Maildir index, the work files
// "TOL-TEMP.*"), letter case ignored as the DOS names are.
std::string SafeFileName(std::string_view name, std::string_view fallback);

}  // namespace tolvar
