/*
 * Asks for the printer port until an answer names one or is empty. The answer is tried as a number
 * first, which picks an LPT port; whatever is not a number goes to PortNamed, which looks for a
 * device name. The state's port is written only for an accepted answer.
 */
#include "settings/printer_port_question.h"

#include "program/frame.h"
#include "settings/number_question.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

constexpr int kHighestPort = 4;

bool IsPortDigit(char c) { return c >= '1' && c <= '0' + kHighestPort; }

PrinterAnswer PortNamed(std::string_view answer) {
  for (std::string_view device : {"COM", "LPT"}) {
    if (!StartsWithNoCase(answer, device) || answer.size() < 4 || !IsPortDigit(answer[3])) continue;
    std::string_view rest = answer.substr(4);
    // "com2" and "COM2:" both give "COM2"; "COM12" is refused, because "2" is left over after the
    // port digit.
    if (rest.empty() || rest == ":")
      return {PrinterAnswer::Kind::Port, std::string(device) + answer[3]};
  }
  return {PrinterAnswer::Kind::Refused, {}};
}

}  // namespace

PrinterAnswer ReadPrinterAnswer(std::string_view answer) {
  answer = Trim(answer);
  if (answer.empty()) return {};
  NumberAnswer number = ReadNumberAnswer(answer);
  if (number.kind != NumberAnswer::Kind::Number) return PortNamed(answer);
  // The value is already rounded, so "2.4" arrives as 2 and only `whole` tells it from "2" or
  // "2.0", which give "LPT2".
  if (!number.whole || number.value < 1 || number.value > kHighestPort)
    return {PrinterAnswer::Kind::Refused, {}};
  return {PrinterAnswer::Kind::Port, "LPT" + std::to_string(number.value)};
}

void PrinterPortQuestion(Program& program) {
  for (;;) {
    ClearMessageRow(program);
    program.console.Print("Printer Port is: " + program.state.PrinterPort);
    PrinterAnswer answer = ReadPrinterAnswer(
        program.console.ReadLine(" - Define new [1-4 only for LPTx, or COM1-4]:"));
    if (answer.kind == PrinterAnswer::Kind::Keep) return;
    if (answer.kind == PrinterAnswer::Kind::Port) {
      program.state.PrinterPort = answer.port;
      return;
    }
    program.ErrorBeep();
  }
}

}  // namespace tolvar
