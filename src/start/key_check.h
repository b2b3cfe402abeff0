// The key check: a screen that shows the name and code of every key as the program reads it,
// so that a terminal's keys can be tried out. ESC twice in a row leaves it.
#pragma once

#include <string>

#include "platform/console.h"

namespace tolvar {

void RunKeyCheck(Console& console);

// How the key check shows a key: "Ctrl+F5  NUL 98".
std::string KeyCheckLine(Key key);

}  // namespace tolvar
