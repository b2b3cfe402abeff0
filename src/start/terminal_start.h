// Running a full-screen program on the terminal with the terminal given back on every way out.
#pragma once

#include <functional>
#include <iostream>

#include "platform/console.h"

namespace tolvar {

// Opens the terminal console and runs `body` on it. Returns the exit status: 0 when `body`
// returns, 1 when the terminal cannot be used (not a terminal, unknown type, fewer than 80
// columns or 10 rows) or `body` throws. The terminal is restored before any message goes to
// `errors`.
int RunOnTerminal(const std::function<void(Console&)>& body, std::ostream& errors = std::cerr);

}  // namespace tolvar
