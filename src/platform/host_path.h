// Lexical helpers for absolute host paths ("/" separated, no trailing "/" but for "/").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvar {

// Appends the components of a name split at any of `separators`, taking "." and ".." apart
// lexically: ".." drops the last component and never climbs above the first.
void AppendPathParts(std::string_view name, std::string_view separators,
                     std::vector<std::string>& parts);
// Collapses repeated "/", drops "." and takes ".." back one component (never above "/").
// The path is taken as absolute whether or not it starts with "/".
std::string NormalizeHostPath(std::string_view path);
std::string JoinHostPath(std::string_view directory, std::string_view name);
// "/a/b" gives "/a", "/a" gives "/".
std::string_view HostParent(std::string_view path);
std::string_view HostBaseName(std::string_view path);

}  // namespace tolvar
