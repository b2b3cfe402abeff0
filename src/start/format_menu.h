// The format menu: the user confirms or changes the type of the source about to be read.
#pragma once

#include "program/program.h"

namespace tolvar {

enum class FormatChoice {
  Read,  // go on reading the source with the type now set
  Back,  // back to the outer loop of the source loop
};

FormatChoice FormatMenu(Program& program);

}  // namespace tolvar
