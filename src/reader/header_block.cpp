/*
 * Tests the lines at the start of an item to tell whether its header block goes on.
 */
#include "reader/header_block.h"

#include <algorithm>

namespace tolvar {

bool IsHeaderField(std::string_view line) {
  const size_t colon = line.substr(0, kMaxFieldName + 1).find(':');
  if (colon == 0 || colon == std::string_view::npos) return false;
  const std::string_view name = line.substr(0, colon);
  return std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c <= '~'; });
}

bool HeaderBlock::AddWhileOpen(std::string_view line) {
  const bool continuation = !first_ && IsFoldedLine(line);
  // A mailbox line with a time in it fails IsHeaderField, since blanks precede its first colon.
  open_ = IsHeaderField(line) || continuation || (first_ && line.starts_with("From "));
  first_ = false;
  return open_;
}

}  // namespace tolvar
