// Code page 437, the program's character set, and its Unicode glyphs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvar {

// The glyph a DOS screen shows for a byte, control codes included (1 is U+263A, 24 is U+2191).
char32_t Cp437ToUnicode(uint8_t byte);
// The byte whose glyph is this character; plain ASCII maps to itself.
std::optional<uint8_t> UnicodeToCp437(char32_t ch);

// Appends one character in UTF-8.
void AppendUtf8(std::string& out, char32_t ch);

// Whole texts, for host names and terminal output. Characters without a CP437 glyph become "?".
std::string Cp437ToUtf8(std::string_view cp437);
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace tolvar
