// The charset setting, from the "charset" line of the configuration file or the /c switch.
#pragma once

#include <string_view>

#include "state/state.h"

namespace tolvar {

// One of the choices (auto, cp437, utf-8, latin-1) reads every item so; the name of any
// other charset the host knows keeps the choice at auto and reads in it the items that
// declare no charset and are not UTF-8. Any other word changes nothing.
void SetCharsetChoice(State& state, std::string_view word);

}  // namespace tolvar
