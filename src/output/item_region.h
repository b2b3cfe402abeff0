// The lines of the loaded item that the output tools take: a region of its display lines,
// as ItemText holds them or, for an item shown from its file, as the file holds them.
#pragma once

#include <string>

#include "output/text_append.h"
#include "program/program.h"

namespace tolvar {

// Lines `top` .. `end` (1-based) of the loaded item, in order: the ItemText entry, or in long
// mode the whole line of the source at LineOffset, without its ending. Lines beyond the item
// are empty; the source fails when the file cannot be read. `program` must outlive it.
LineSource ItemLines(const Program& program, int top, int end);

// Line `n` of the loaded item as ItemLines gives it; empty when it cannot be read.
std::string ItemLineText(const Program& program, int n);

}  // namespace tolvar
