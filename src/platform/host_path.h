// Lexical helpers for absolute host paths ("/" separated, no trailing "/" but for "/").
#pragma once

#include <string>
#include <string_view>

namespace tolvar {

// Collapses repeated "/", drops "." and takes ".." back one component (never above "/").
// The path is taken as absolute whether or not it starts with "/".
std::string NormalizeHostPath(std::string_view path);
std::string JoinHostPath(std::string_view directory, std::string_view name);
// "/a/b" gives "/a", "/a" gives "/".
std::string_view HostParent(std::string_view path);
std::string_view HostBaseName(std::string_view path);

}  // namespace tolvar
