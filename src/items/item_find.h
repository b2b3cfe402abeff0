// Finding the items that hold a text as the screen shows them, in their header lines or
// body text, letter case ignored: a MIME item's decoded view, each item in its charset.
#pragma once

#include <string_view>
#include <vector>

#include "program/program.h"

namespace tolvar {

// The numbers of the items of the source that hold `text`, in file order. One pass reads
// each item's bytes once and compares them fast; only an item whose shown text may differ
// from its bytes (encoded words, a transfer encoding, a text with letters above ASCII) is
// decoded. Progress shows on the bottom row. An item too long to be held in the memory
// budget is compared by its bytes as they stand; one that cannot be read holds nothing.
std::vector<int> ItemsHolding(Program& program, std::string_view text);

}  // namespace tolvar
