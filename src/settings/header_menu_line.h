// The viewer's F8 menu: header display, source type, wrapping, and the way into the
// settings screen, each switched at once.
#pragma once

#include "program/program.h"

namespace tolvar {

void HeaderMenuLine(Program& program);

}  // namespace tolvar
