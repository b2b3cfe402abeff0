#include "maildir/maildir_names.h"

#include <algorithm>
#include <array>

namespace tolvar {
namespace {

constexpr std::array<std::string_view, 3> kInfoStarts = {":2,", "!2,", ";2,"};
constexpr char kHexDigits[] = "0123456789ABCDEF";

// The leading digits without their leading zeros.
std::string_view DeliveryNumber(std::string_view name) {
  const size_t end = std::min(name.find_first_not_of("0123456789"), name.size());
  std::string_view digits = name.substr(0, end);
  const size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

bool KeptAsItIs(unsigned char byte) { return byte > ' ' && byte < 0x7F && byte != '%'; }

int HexValue(char digit) {
  const char* at = std::find(kHexDigits, kHexDigits + 16, digit);
  return at == kHexDigits + 16 ? -1 : static_cast<int>(at - kHexDigits);
}

}  // namespace

std::string_view UniqueName(std::string_view fileName) {
  size_t end = fileName.size();
  for (std::string_view start : kInfoStarts) end = std::min(end, fileName.find(start));
  return fileName.substr(0, end);
}

bool DeliveredBefore(std::string_view a, std::string_view b) {
  const std::string_view numberA = DeliveryNumber(a), numberB = DeliveryNumber(b);
  // Numbers of any length: the shorter is the smaller, and of one length the text tells.
  if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
  if (numberA != numberB) return numberA < numberB;
  if (UniqueName(a) != UniqueName(b)) return UniqueName(a) < UniqueName(b);
  return a < b;
}

std::optional<int64_t> DeliveryTime(std::string_view fileName) {
  const std::string_view number = DeliveryNumber(fileName);
  // More digits than any time of mail is a number of another kind.
  if (number.empty() || number.size() > 11) return std::nullopt;
  int64_t seconds = 0;
  for (const char digit : number) seconds = seconds * 10 + (digit - '0');
  return seconds;
}

std::string EscapedName(std::string_view name) {
  std::string escaped;
  escaped.reserve(name.size());
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (KeptAsItIs(byte)) {
      escaped += c;
    } else {
      escaped += '%';
      escaped += kHexDigits[byte >> 4];
      escaped += kHexDigits[byte & 15];
    }
  }
  return escaped;
}

std::optional<std::string> UnescapedName(std::string_view escaped) {
  std::string name;
  for (size_t at = 0; at < escaped.size(); ++at) {
    const auto byte = static_cast<unsigned char>(escaped[at]);
    if (byte != '%') {
      if (!KeptAsItIs(byte)) return std::nullopt;
      name += escaped[at];
      continue;
    }
    if (escaped.size() - at < 3) return std::nullopt;
    const int high = HexValue(escaped[at + 1]), low = HexValue(escaped[at + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    const auto decoded = static_cast<unsigned char>(high * 16 + low);
    // Only what must be escaped is: any other form would not read back as it was written.
    if (KeptAsItIs(decoded)) return std::nullopt;
    name += static_cast<char>(decoded);
    at += 2;
  }
  return name;
}

}  // namespace tolvar
