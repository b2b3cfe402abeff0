// The printer port question of the settings screen.
#pragma once

#include <string>
#include <string_view>

#include "program/program.h"

namespace tolvar {

// What an answer to the printer port question asks for.
struct PrinterAnswer {
  enum class Kind { Keep, Port, Refused };
  Kind kind = Kind::Keep;
  std::string port;  // for Port: "LPT1" .. "LPT4" or "COM1" .. "COM4", without a colon
};

// Blanks at both ends do not count. Empty keeps the port; a whole number 1 to 4 names that
// LPT port; "com" or "lpt" in any case followed by a digit 1 to 4 (and at most a colon) names
// that port. Everything else is refused, fractions such as "2.5" included, since no device
// answers to "LPT2.5".
PrinterAnswer ReadPrinterAnswer(std::string_view answer);

// Shows the port and asks for a new one until the answer is empty or names a port; a refused
// answer gives the error beep and the question again. The port is not opened here.
void PrinterPortQuestion(Program& program);

}  // namespace tolvar
