/*
 * Translates keys between their codes, the names the user reads and the script notation, with both
 * directions drawing on the same two tables. KeyName and FormatKeys try the named keys first, then
 * the function-key blocks, then the Ctrl letters, and take what is left as a character. That order
 * matters, since Enter, Tab and Backspace are also the Ctrl codes 13, 9 and 8. ParseKeys cuts out
 * the text between "<" and ">" and leaves its meaning to ParseName.
 */
#include "platform/key.h"

#include <array>
#include <stdexcept>

namespace tolvar {
namespace {

struct NamedKey {
  Key key;
  std::string_view notation;  // inside "<...>"
  std::string_view name;      // as the user reads it
};

// F11 and F12 stand here because 133 and 134 do not continue the run of F1-F10, which ends at 68.
constexpr std::array kNamedKeys = {
    NamedKey{keys::Enter, "Enter", "Enter"},
    NamedKey{keys::Esc, "Esc", "Esc"},
    NamedKey{keys::Tab, "Tab", "Tab"},
    NamedKey{keys::Backspace, "Backspace", "Backspace"},
    NamedKey{keys::CtrlBackspace, "C-Backspace", "Ctrl+Backspace"},
    NamedKey{keys::Space, "Space", "Space"},
    NamedKey{keys::Home, "Home", "Home"},
    NamedKey{keys::Up, "Up", "Up"},
    NamedKey{keys::PgUp, "PgUp", "PgUp"},
    NamedKey{keys::Left, "Left", "Left"},
    NamedKey{keys::Right, "Right", "Right"},
    NamedKey{keys::End, "End", "End"},
    NamedKey{keys::Down, "Down", "Down"},
    NamedKey{keys::PgDn, "PgDn", "PgDn"},
    NamedKey{keys::Ins, "Ins", "Ins"},
    NamedKey{keys::Del, "Del", "Del"},
    NamedKey{keys::CtrlLeft, "C-Left", "Ctrl+Left"},
    NamedKey{keys::CtrlRight, "C-Right", "Ctrl+Right"},
    NamedKey{keys::CtrlEnd, "C-End", "Ctrl+End"},
    NamedKey{keys::CtrlPgDn, "C-PgDn", "Ctrl+PgDn"},
    NamedKey{keys::CtrlHome, "C-Home", "Ctrl+Home"},
    NamedKey{keys::CtrlPgUp, "C-PgUp", "Ctrl+PgUp"},
    NamedKey{Key::Ext(133), "F11", "F11"},
    NamedKey{Key::Ext(134), "F12", "F12"},
};

// Function-key blocks of the DOS key codes: F1-F10 from 59, Shift from 84, Ctrl from 94,
// Alt from 104.
struct FunctionBlock {
  uint8_t first;
  std::string_view notationPrefix;
  std::string_view namePrefix;
};
constexpr std::array kFunctionBlocks = {
    FunctionBlock{59, "F", "F"},
    FunctionBlock{84, "S-F", "Shift+F"},
    FunctionBlock{94, "C-F", "Ctrl+F"},
    FunctionBlock{104, "A-F", "Alt+F"},
};

// The result points into the constant table, so it stays valid; null means the key has no entry of
// its own.
const NamedKey* FindNamed(Key key) {
  for (const auto& named : kNamedKeys)
    if (named.key == key) return &named;
  return nullptr;
}

std::optional<std::string> FunctionKeyText(Key key, bool notation) {
  if (!key.extended) return std::nullopt;
  for (const auto& block : kFunctionBlocks) {
    // A block covers ten codes: 98 falls in the one from 94, and 98 - 94 + 1 = 5 gives "C-F5" or
    // "Ctrl+F5".
    if (key.code >= block.first && key.code < block.first + 10) {
      std::string text(notation ? block.notationPrefix : block.namePrefix);
      return text + std::to_string(key.code - block.first + 1);
    }
  }
  return std::nullopt;
}

bool IsCtrlLetter(Key key) { return !key.extended && key.code >= 1 && key.code <= 26; }

std::optional<Key> ParseName(std::string_view name) {
  for (const auto& named : kNamedKeys)
    if (named.notation == name) return named.key;
  for (const auto& block : kFunctionBlocks) {
    // The name must be longer than the prefix: a bare "F" would leave no digits, and std::stoi
    // throws on an empty string.
    if (name.size() > block.notationPrefix.size() && name.starts_with(block.notationPrefix)) {
      std::string_view digits = name.substr(block.notationPrefix.size());
      if (digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
      int n = std::stoi(std::string(digits));
      if (n >= 1 && n <= 10) return Key::Ext(static_cast<uint8_t>(block.first + n - 1));
    }
  }
  // Both cases give the same key: "C-a" and "C-A" are code 1. "C-m" gives 13, which is Enter, so
  // FormatKeys writes it back as "<Enter>".
  if (name.size() == 3 && name.starts_with("C-")) {
    char letter = name[2];
    if (letter >= 'a' && letter <= 'z') return Key::Char(static_cast<uint8_t>(letter - 'a' + 1));
    if (letter >= 'A' && letter <= 'Z') return Key::Char(static_cast<uint8_t>(letter - 'A' + 1));
  }
  if (name == "lt") return Key::Char('<');
  return std::nullopt;
}

}  // namespace

// `letter` must be lower case: Lower() never returns 'A' to 'Z', so a capital would match no key.
bool Key::IsLetter(char letter) const { return Lower() == letter; }

char Key::Lower() const {
  // Without this an extended code would pass for a letter: Up is 72, the code of 'H', and would
  // read as 'h'.
  if (extended) return 0;
  char c = static_cast<char>(code);
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string KeyName(Key key) {
  if (const NamedKey* named = FindNamed(key)) return std::string(named->name);
  if (auto text = FunctionKeyText(key, false)) return *text;
  if (key.extended) return "Key " + std::to_string(key.code);
  if (IsCtrlLetter(key)) return std::string("Ctrl+") + static_cast<char>('A' + key.code - 1);
  // Codes 0 and 28 to 31 get here, having neither a name nor a letter; 28 reads "Ctrl+28".
  if (key.code < 32) return "Ctrl+" + std::to_string(key.code);
  return std::string(1, static_cast<char>(key.code));
}

std::string KeyCodeText(Key key) { return (key.extended ? "NUL " : "") + std::to_string(key.code); }

std::vector<Key> ParseKeys(std::string_view notation) {
  std::vector<Key> result;
  for (size_t i = 0; i < notation.size(); ++i) {
    if (notation[i] != '<') {
      result.push_back(Key::Char(static_cast<uint8_t>(notation[i])));
      continue;
    }
    size_t close = notation.find('>', i);
    if (close == std::string_view::npos)
      throw std::invalid_argument("unclosed key name in: " + std::string(notation));
    // In "<F6>a" the "<" is at 0 and the ">" at 3, so the name is the 2 characters from 1. An
    // empty "<>" is refused as an unknown name.
    std::string_view name = notation.substr(i + 1, close - i - 1);
    std::optional<Key> key = ParseName(name);
    if (!key) throw std::invalid_argument("unknown key name: <" + std::string(name) + ">");
    result.push_back(*key);
    // The loop's own ++i then steps past the ">".
    i = close;
  }
  return result;
}

// ParseKeys turns the result back into the same keys, though not always from the same spelling: a
// blank comes out as "<Space>".
std::string FormatKeys(const std::vector<Key>& keyList) {
  std::string text;
  for (Key key : keyList) {
    if (const NamedKey* named = FindNamed(key)) {
      text += "<" + std::string(named->notation) + ">";
    } else if (auto fkey = FunctionKeyText(key, true)) {
      text += "<" + *fkey + ">";
    } else if (IsCtrlLetter(key)) {
      text += std::string("<C-") + static_cast<char>('a' + key.code - 1) + ">";
    } else if (key == Key::Char('<')) {
      // A bare "<" would be read back as the start of a key name.
      text += "<lt>";
    } else if (!key.extended) {
      text += static_cast<char>(key.code);
    } else {
      // An extended code outside both tables, such as 69, cannot be written as text, so the whole
      // call fails rather than dropping the key.
      throw std::invalid_argument("key without notation: NUL " + std::to_string(key.code));
    }
  }
  return text;
}

}  // namespace tolvar
