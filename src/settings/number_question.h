// A number asked for on the message row, as the settings screen asks for widths, heights and
// lengths.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "program/program.h"

namespace tolvar {

// What a typed answer to a number question is. Blanks at both ends do not count; a number is
// written in digits with an optional sign and an optional fraction ("72", "-3", "19.5").
struct NumberAnswer {
  enum class Kind { Empty, Number, NotANumber };
  Kind kind = Kind::Empty;
  int64_t value = 0;   // the number rounded, halves to the even neighbour
  bool whole = false;  // the number has no fraction other than zeros
};
NumberAnswer ReadNumberAnswer(std::string_view text);

// Clears the message row, shows `statement` followed by the line input `prompt`, and asks
// until the answer is empty or `take` accepts the rounded number (and applies it). An answer
// that is not a number, or one that `take` refuses, gives the error beep and the question
// again; a refusal that `take` tells in `*refusal` is shown in place of the statement then.
void AskNumber(Program& program, std::string_view statement, std::string_view prompt,
               const std::function<bool(int64_t)>& take, std::string* refusal = nullptr);

}  // namespace tolvar
