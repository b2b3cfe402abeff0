#include "text/safe_file_name.h"

#include <vector>

#include "text/basic_text.h"
#include "text/text_encoding.h"

namespace tolvar {
namespace {

constexpr char kReplacement = '_';
// An extension up to this long (with its dot) survives the cut of a long name.
constexpr size_t kKeptExtensionBytes = 16;

std::string_view LastComponent(std::string_view name) {
  const size_t slash = name.find_last_of("/\\");
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

bool IsDotsOnly(std::string_view name) { return name.find_first_not_of('.') == name.npos; }

// A settings file, an index or a work file under a decoded file's name would be read by the
// program as its own, or removed by it.
bool IsReserved(std::string_view name) {
  return EqualsNoCase(name, "tolvar.usr") || EqualsNoCase(name, "TOLVAR.IDX") ||
         StartsWithNoCase(name, "TOL-TEMP.");
}

bool IsC0OrDel(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }
bool IsC1Byte(unsigned char byte) { return byte >= 0x80 && byte <= 0x9F; }

// The name's characters, each kept or made "_": a well-formed UTF-8 character is one, a
// byte of no such character another.
std::vector<std::string> SafeCharacters(std::string_view name) {
  std::vector<std::string> characters;
  for (size_t pos = 0; pos < name.size();) {
    bool complete = true;
    size_t length = Utf8SequenceLength(name, pos, &complete);
    if (length == 0 || !complete) length = 1;
    const auto lead = static_cast<unsigned char>(name[pos]);
    const bool control = length == 1
                             ? IsC0OrDel(lead) || IsC1Byte(lead)
                             : lead == 0xC2 && IsC1Byte(static_cast<unsigned char>(name[pos + 1]));
    characters.push_back(control ? std::string(1, kReplacement)
                                 : std::string(name.substr(pos, length)));
    pos += length;
  }
  for (std::string& character : characters) {
    if (character != ".") break;
    character = std::string(1, kReplacement);
  }
  return characters;
}

// The characters joined, at most kMaxFileNameBytes of them: a short extension is kept and
// the characters before it cut.
std::string JoinWithin(const std::vector<std::string>& characters) {
  std::string whole;
  for (const std::string& character : characters) whole += character;
  if (whole.size() <= kMaxFileNameBytes) return whole;
  const size_t dot = whole.rfind('.');
  const bool keepExtension = dot != std::string::npos && whole.size() - dot <= kKeptExtensionBytes;
  const std::string extension = keepExtension ? whole.substr(dot) : std::string();
  std::string cut;
  for (const std::string& character : characters) {
    if (cut.size() + character.size() + extension.size() > kMaxFileNameBytes) break;
    cut += character;
  }
  return cut + extension;
}

}  // namespace

std::string SafeFileName(std::string_view name, std::string_view fallback) {
  const std::string_view bare = Trim(LastComponent(name));
  if (IsDotsOnly(bare)) return std::string(fallback);
  std::string safe = JoinWithin(SafeCharacters(bare));
  if (IsReserved(safe)) return std::string(fallback);
  return safe;
}

}  // namespace tolvar
