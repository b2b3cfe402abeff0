#include "mime/mime_item.h"

#include <string>

#include "text/basic_text.h"

namespace tolvar {
namespace {

std::string_view WithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

// The next line of `text` from `pos` on, its ending included; pos moves past it.
std::string_view NextLine(std::string_view text, size_t& pos) {
  const size_t start = pos;
  const size_t end = text.find_first_of("\r\n", pos);
  if (end == std::string_view::npos) {
    pos = text.size();
  } else {
    pos = end + 1;
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  }
  return text.substr(start, pos - start);
}

bool Folded(std::string_view line) { return !line.empty() && (line[0] == ' ' || line[0] == '\t'); }

// The value of the field `name` (letter case ignored), its folded lines joined; empty when
// the block has none.
std::string FieldValue(std::string_view block, std::string_view name) {
  std::string value;
  bool inField = false;
  for (size_t pos = 0; pos < block.size();) {
    const std::string_view line = WithoutLineEnd(NextLine(block, pos));
    if (inField && Folded(line)) {
      value += line;
      continue;
    }
    if (inField) break;
    if (line.size() > name.size() && line[name.size()] == ':' && StartsWithNoCase(line, name)) {
      value = line.substr(name.size() + 1);
      inField = true;
    }
  }
  return value;
}

// The "type/subtype" of a Content-Type value, lower case, blanks and comments around it left
// out.
std::string MediaType(std::string_view value) {
  const std::string_view type = Trim(value.substr(0, value.find_first_of(";(")));
  std::string lower = ToLower(type);
  std::erase_if(lower, [](char c) { return c == ' ' || c == '\t'; });
  return lower;
}

}  // namespace

bool IsMimeItem(std::string_view headerBlock) {
  const std::string encoding = MediaType(FieldValue(headerBlock, "Content-Transfer-Encoding"));
  if (!encoding.empty() && encoding != "7bit" && encoding != "8bit" && encoding != "binary")
    return true;
  const std::string type = MediaType(FieldValue(headerBlock, "Content-Type"));
  return !type.empty() && type != "text/plain";
}

std::string_view HeaderBlockOf(std::string_view item) {
  for (size_t pos = 0; pos < item.size();) {
    const size_t start = pos;
    if (WithoutLineEnd(NextLine(item, pos)).empty()) return item.substr(0, start);
  }
  return item;
}

}  // namespace tolvar
