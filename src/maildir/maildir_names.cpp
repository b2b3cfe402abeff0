#include "maildir/maildir_names.h"

#include <algorithm>
#include <array>

namespace tolvar {
namespace {

constexpr std::array<std::string_view, 3> kInfoStarts = {":2,", "!2,", ";2,"};

// The leading digits without their leading zeros.
std::string_view DeliveryNumber(std::string_view name) {
  const size_t end = std::min(name.find_first_not_of("0123456789"), name.size());
  std::string_view digits = name.substr(0, end);
  const size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view() : digits.substr(first);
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

}  // namespace tolvar
