// Text rules the screens share: blank trimming, letter case, fixed fields, and numbers read
// and printed the way the program's prompts and files expect.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvar {

// Blanks only (code 32), as the program's own trimming does.
std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);
std::string_view Trim(std::string_view text);

// ASCII letters only; other bytes are kept.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// A fixed field of `width` characters: padded with blanks on the right or cut.
std::string FixedField(std::string_view text, size_t width);
void AppendFixedField(std::string& out, std::string_view text, size_t width);
std::string RemoveBlanks(std::string_view text);

// Reads a decimal number the way a typed value or a setting is read: leading blanks skipped,
// an optional sign, digits, a fraction and an exponent; reading stops at the first character
// that cannot belong to the number; text that does not start with a number reads as 0.
double ReadNumber(std::string_view text);
// Rounds to the nearest whole number, halves to the even neighbour; saturates far outside
// the range of int64.
int64_t RoundHalfEven(double value);
// ReadNumber, rounded and limited to [low, high].
int ReadLimited(std::string_view text, int low, int high);

// A number as printed on screen: a leading blank (or minus sign) and a trailing blank.
std::string PrintedNumber(int64_t value);

}  // namespace tolvar
