// The lines of the loaded item, as the viewer, the item list and the output tools read them.
#pragma once

#include <string>
#include <string_view>

#include "program/program.h"

namespace tolvar {

// Display line n (1-based) of the loaded item as the viewer shows it: cut to DisplayWidth
// columns of its text (ItemEncoding) and trimmed on the right; in long mode read again from
// the source at LineOffset(n), form feeds removed, through the file Program::longItemLines
// keeps open. Empty beyond ShownLines.
std::string ItemLine(const Program& program, int n);
// The same line uncut (up to `maxBytes` in long mode) and trimmed on the right: a view of
// the loaded line, or of `buffer`, which holds a line read from the file.
std::string_view StoredItemLine(const Program& program, int n, size_t maxBytes,
                                std::string& buffer);

}  // namespace tolvar
