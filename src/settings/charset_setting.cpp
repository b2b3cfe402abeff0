/*
 * Turns a charset word into two linked settings, trying the fixed choices before the host's
 * charset names.
 */
#include "settings/charset_setting.h"

#include <optional>
#include <string>

#include "platform/charsets.h"
#include "text/basic_text.h"

namespace tolvar {

void SetCharsetChoice(State& state, std::string_view word) {
  word = Trim(word);
  if (std::optional<CharsetChoice> choice = ParseCharsetChoice(word)) {
    state.DisplayCharset = *choice;
    // A name set by an earlier call would otherwise remain.
    state.UndeclaredCharset.clear();
  } else if (Charsets().Named(word)) {
    state.DisplayCharset = CharsetChoice::kAuto;
    state.UndeclaredCharset = std::string(word);
  }
}

}  // namespace tolvar
