// How many columns of the 80-column grid a character takes, as the terminal counts them.
#pragma once

namespace tolvar {

// 0 for a combining mark or another character drawn over the one before it, 2 for a wide
// (East Asian or emoji) character, 1 for every other one.
int CharColumns(char32_t ch);

}  // namespace tolvar
