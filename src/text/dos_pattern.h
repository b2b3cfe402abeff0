// DOS wildcard patterns as the directory search reads them, with letter case ignored.
#pragma once

#include <string_view>

namespace tolvar {

// Name and pattern are each split at their first "." into a root and an extension, and the
// two halves are matched apart: "*" matches any run of characters, "?" exactly one. "*"
// alone stands for "*.*", so "*.*" and "*" match every name, "BOX.*" matches "box" and
// "BOX.TXT", and "*.OUT" matches "a.out" but not "a".
bool MatchesDosPattern(std::string_view name, std::string_view pattern);

}  // namespace tolvar
