/*
 * Matches a name against a wildcard pattern by splitting both at the first dot and comparing roots
 * and extensions separately. A missing dot gives an empty extension, which "*" still matches.
 */
#include "text/dos_pattern.h"

#include <utility>

namespace tolvar {
namespace {

char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "*" and "?" against one half; backtracks only to the last "*", so it stays linear for the
// usual patterns and never worse than name x pattern.
bool MatchesHalf(std::string_view text, std::string_view pattern) {
  size_t t = 0, p = 0;
  size_t starAt = std::string_view::npos, resumeAt = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = t;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(text[t]))) {
      ++p;
      ++t;
    } else if (starAt != std::string_view::npos) {
      // The last "*" takes one more character and the rest of the pattern starts over. With "aab"
      // against "*ab", "b" fails at the second "a", so the star takes the first "a" and "ab" then
      // matches.
      p = starAt + 1;
      t = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::pair<std::string_view, std::string_view> SplitAtFirstDot(std::string_view text) {
  size_t dot = text.find('.');
  if (dot == std::string_view::npos) return {text, {}};
  return {text.substr(0, dot), text.substr(dot + 1)};
}

}  // namespace

bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
  if (pattern == "*") pattern = "*.*";
  auto [nameRoot, nameExt] = SplitAtFirstDot(name);
  auto [patternRoot, patternExt] = SplitAtFirstDot(pattern);
  return MatchesHalf(nameRoot, patternRoot) && MatchesHalf(nameExt, patternExt);
}

}  // namespace tolvar
