/*
 * Trims, folds and pads text byte by byte, and turns typed numbers into limited integers. The
 * trimming functions return views into the caller's text, which must outlive them, while the
 * folding functions build new strings. ReadLimited runs the whole number path: ReadNumber finds
 * the value, RoundHalfEven makes it whole, and a clamp limits it.
 */
#include "text/basic_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tolvar {

std::string_view TrimLeft(std::string_view text) {
  size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

std::string_view TrimRight(std::string_view text) {
  size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string_view Trim(std::string_view text) { return TrimRight(TrimLeft(text)); }

static char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
static char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::string ToLower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), LowerChar);
  return out;
}

std::string ToUpper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), UpperChar);
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerChar(x) == LowerChar(y);
         });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string FixedField(std::string_view text, size_t width) {
  std::string out;
  AppendFixedField(out, text, width);
  return out;
}

void AppendFixedField(std::string& out, std::string_view text, size_t width) {
  // Cutting first keeps width - text.size() from wrapping below zero: "abcdef" at width 4 gives
  // "abcd" and no blanks.
  text = text.substr(0, width);
  out.append(text);
  out.append(width - text.size(), ' ');
}

std::string RemoveBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

double ReadNumber(std::string_view text) {
  text = TrimLeft(text);
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) ++digits;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && isDigit(text[i]); ++i) ++digits;
  }
  if (digits == 0) return 0.0;
  size_t mantissaEnd = i;
  // An exponent counts only with a digit behind it: "2e+x" reads as 2, "2d3" as 2000.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    size_t k = i + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    if (k < text.size() && isDigit(text[k])) {
      while (k < text.size() && isDigit(text[k])) ++k;
      mantissaEnd = k;
    }
  }
  std::string number(text.substr(0, mantissaEnd));
  // strtod does not know "d" as an exponent letter.
  std::replace(number.begin(), number.end(), 'd', 'e');
  std::replace(number.begin(), number.end(), 'D', 'e');
  double value = std::strtod(number.c_str(), nullptr);
  // A number too large for a double comes back from strtod as infinity; it is replaced by a finite
  // value of the same sign.
  return std::isfinite(value) ? value : (value < 0 ? -1e300 : 1e300);
}

int64_t RoundHalfEven(double value) {
  constexpr double kLimit = 9.0e18;
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  if (value >= kLimit) return static_cast<int64_t>(kLimit);
  if (value <= -kLimit) return -static_cast<int64_t>(kLimit);
  return static_cast<int64_t>(std::nearbyint(value));  // the default mode rounds halves to even
}

int ReadLimited(std::string_view text, int low, int high) {
  // Text without a number gives 0, which is then raised to low if low is above it; "1e400" ends at
  // high. low must not exceed high.
  int64_t value = RoundHalfEven(ReadNumber(text));
  return static_cast<int>(std::clamp<int64_t>(value, low, high));
}

std::string PrintedNumber(int64_t value) {
  return (value < 0 ? "" : " ") + std::to_string(value) + " ";
}

}  // namespace tolvar
