/*
 * Turns a typed line into one of three kinds of answer and repeats the question until one settles
 * it. ReadNumberAnswer checks the form and rounds; the range is left to the caller's `take`, which
 * also stores the value. An empty line ends the question without calling `take`.
 */
#include "settings/number_question.h"

#include <string>

#include "program/frame.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Sign, digits, and a fraction after a point: the whole text, at least one digit.
bool IsPlainNumber(std::string_view text) {
  // "5." and "+.5" pass, since one digit on either side of the point is enough; ".", "1e3" and "1
  // 2" do not.
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  return digits > 0 && i == text.size();
}

bool HasFraction(std::string_view number) {
  size_t point = number.find('.');
  return point != std::string_view::npos &&
         number.find_first_not_of('0', point + 1) != std::string_view::npos;
}

}  // namespace

NumberAnswer ReadNumberAnswer(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return {};
  if (!IsPlainNumber(text)) return {NumberAnswer::Kind::NotANumber, 0, false};
  return {NumberAnswer::Kind::Number, RoundHalfEven(ReadNumber(text)), !HasFraction(text)};
}

void AskNumber(Program& program, std::string_view statement, std::string_view prompt,
               const std::function<bool(int64_t)>& take, std::string* refusal) {
  for (;;) {
    ClearMessageRow(program);
    program.console.Print(refusal && !refusal->empty() ? *refusal : statement);
    NumberAnswer answer = ReadNumberAnswer(program.console.ReadLine(prompt));
    if (answer.kind == NumberAnswer::Kind::Empty) return;
    // Cleared before `take` runs, so that a message shown next time belongs to this answer; after
    // a non-number the statement comes back.
    if (refusal) refusal->clear();
    if (answer.kind == NumberAnswer::Kind::Number && take(answer.value)) return;
    program.ErrorBeep();
  }
}

}  // namespace tolvar
