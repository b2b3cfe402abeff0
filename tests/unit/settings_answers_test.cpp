/*
 * Checks the rules that turn typed setup answers into values: text into a number, text into a
 * printer port, and a window's width and left column into a position that fits. Each is driven by
 * a table whose rows do not depend on one another, and a failing row prints its input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/buffer_window_editor.h"
#include "settings/number_question.h"
#include "settings/printer_port_question.h"

namespace tolvar {
namespace {

using Kind = NumberAnswer::Kind;

// Blanks around a number are dropped, and blanks alone count as Empty. `whole` tells whether
// rounding lost a fraction: "2.0" gives 2 and is whole, while "19.5" and "20.5" both give 20 and
// are not. Digits beyond the 64-bit range yield a capped value instead of wrapping, and exponents
// are not read as numbers.
TEST(NumberAnswers, ReadAsEmptyARoundedNumberOrNoNumber) {
  struct Case {
    std::string text;
    Kind kind;
    int64_t value;
    bool whole;
  };
  const std::vector<Case> cases = {
      {"", Kind::Empty, 0, false},
      {"   ", Kind::Empty, 0, false},
      {"72", Kind::Number, 72, true},
      {"  72  ", Kind::Number, 72, true},
      {"+5", Kind::Number, 5, true},
      {"-3", Kind::Number, -3, true},
      {"0", Kind::Number, 0, true},
      {"2.0", Kind::Number, 2, true},
      {"2.", Kind::Number, 2, true},
      {".5", Kind::Number, 0, false},  // halves go to the even neighbour
      {"19.5", Kind::Number, 20, false},
      {"20.5", Kind::Number, 20, false},
      {"79.6", Kind::Number, 80, false},
      {"99999999999999999999999", Kind::Number, 9000000000000000000, true},
      {"abc", Kind::NotANumber, 0, false},
      {"72abc", Kind::NotANumber, 0, false},
      {"7 2", Kind::NotANumber, 0, false},
      {"-", Kind::NotANumber, 0, false},
      {".", Kind::NotANumber, 0, false},
      {"1.2.3", Kind::NotANumber, 0, false},
      {"2e1", Kind::NotANumber, 0, false},
  };
  for (const Case& c : cases) {
    NumberAnswer answer = ReadNumberAnswer(c.text);
    EXPECT_EQ(answer.kind, c.kind) << '"' << c.text << '"';
    // The 0 and false in the other rows are fillers, so value and whole are compared for numbers
    // only.
    if (c.kind != Kind::Number) continue;
    EXPECT_EQ(answer.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(answer.whole, c.whole) << '"' << c.text << '"';
  }
}

// A number must be whole and from 1 to 4 to become an LPT port, so "3.0" passes but "4.6" is
// refused instead of being rounded. Device names may be in either case with a colon after them,
// and come back in capitals without it. The port stays empty for both Keep and Refused, so the
// kind must be looked at to tell them apart.
TEST(PrinterAnswers, NameAPortKeepTheOneThereOrAreRefused) {
  using PortKind = PrinterAnswer::Kind;
  struct Case {
    std::string text;
    PortKind kind;
    std::string port;
  };
  const std::vector<Case> cases = {
      {"", PortKind::Keep, ""},         {"   ", PortKind::Keep, ""},
      {"2", PortKind::Port, "LPT2"},    {" 4 ", PortKind::Port, "LPT4"},
      {"1", PortKind::Port, "LPT1"},    {"+3", PortKind::Port, "LPT3"},
      {"02", PortKind::Port, "LPT2"},   {"3.0", PortKind::Port, "LPT3"},
      {"com3", PortKind::Port, "COM3"}, {"COM1", PortKind::Port, "COM1"},
      {"Lpt4", PortKind::Port, "LPT4"}, {"  lpt2:  ", PortKind::Port, "LPT2"},
      {"5", PortKind::Refused, ""},     {"4.6", PortKind::Refused, ""},
      {"2.5", PortKind::Refused, ""},  // no device answers to "LPT2.5"
      {"0.6", PortKind::Refused, ""},   {"0", PortKind::Refused, ""},
      {"-2", PortKind::Refused, ""},    {"com9", PortKind::Refused, ""},
      {"com0", PortKind::Refused, ""},  {"com", PortKind::Refused, ""},
      {"com 3", PortKind::Refused, ""}, {"com34", PortKind::Refused, ""},
      {"com3x", PortKind::Refused, ""}, {"prn", PortKind::Refused, ""},
      {"abc", PortKind::Refused, ""},   {"2abc", PortKind::Refused, ""},
  };
  for (const Case& c : cases) {
    PrinterAnswer answer = ReadPrinterAnswer(c.text);
    EXPECT_EQ(answer.kind, c.kind) << '"' << c.text << '"';
    EXPECT_EQ(answer.port, c.port) << '"' << c.text << '"';
  }
}

// The window fits while columns + left + 2 is at most 80 and left is at least 1. With 38 columns
// at 41 the sum is 81, so left drops to 40, one correction. With 78 at 5 the right edge asks for
// 0, which the left edge then raises to 1, two corrections, though the frame still does not fit.
TEST(BufferWindowLeft, IsMovedSoThatTheWindowAndItsFrameFitTheScreen) {
  struct Case {
    int columns;
    int left;
    int correctedLeft;
    int corrections;
  };
  const std::vector<Case> cases = {
      {38, 14, 14, 0}, {38, 40, 40, 0},  // 38 + 40 + 2 ends at column 80
      {38, 41, 40, 1}, {10, 41, 41, 0},
      {10, 69, 68, 1}, {78, 5, 1, 2},  // too wide for any position: at the left edge, told twice
      {80, 1, 1, 2},   {30, 0, 1, 1},
  };
  for (const Case& c : cases) {
    LeftPosition position = CorrectedLeft(c.columns, c.left);
    EXPECT_EQ(position.left, c.correctedLeft) << c.columns << " " << c.left;
    EXPECT_EQ(position.corrections, c.corrections) << c.columns << " " << c.left;
  }
}

}  // namespace
}  // namespace tolvar
