// The words of the lines of files the program writes to read back itself (a Maildir index's
// trailer, a rewrite's journal): names written as one word of printable ASCII, and whole
// numbers. Pure text rules.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar {

// "%" and every byte outside "!".."~" as "%" and two upper-case hex digits.
std::string EscapedName(std::string_view name);
// The name an escaped form stands for; none for text that EscapedName does not make.
std::optional<std::string> UnescapedName(std::string_view escaped);

// The lines of a text that ends each with CR LF; a last line without its end is left out, as
// the part of a write that did not reach the disk.
std::vector<std::string_view> CrLfLines(std::string_view text);
// A line and its CR LF.
std::string CrLfLine(std::string_view text);

// The words of a line parted by single blanks.
std::vector<std::string_view> Words(std::string_view line);

// The whole text as a number of that type; none for anything else.
template <typename Number>
std::optional<Number> NumberIn(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace tolvar
