// How many columns of the 80-column grid a character takes, as the terminal counts them.
#pragma once

namespace tolvar {

// The characters from U+0300 on, looked up in the tables.
int TableColumns(char32_t ch);

// 0 for a combining mark or another character drawn over the one before it, 2 for a wide
// (East Asian or emoji) character, 1 for every other one.
inline int CharColumns(char32_t ch) {
  return ch < 0x300 ? 1 : TableColumns(ch);  // nothing below U+0300 is wide or combining
}

}  // namespace tolvar
