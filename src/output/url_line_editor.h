// The address line editor's rules: the grabbed line trimmed down to an address on the
// bottom row. Its first 78 characters are shown from column 2 and the cursor stays among
// them; the next item line can be joined on once. Nothing is drawn here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/key.h"
#include "text/line_editor.h"

namespace tolvar {

class UrlLineEditor {
 public:
  static constexpr size_t kShownLength = 78;
  static constexpr int kFirstColumn = 2;

  enum class Outcome {
    kGoesOn,     // keep editing (the key may have changed nothing)
    kAccepted,   // ENTER: Result() holds the address
    kCancelled,  // ESC
    kEmptied,    // every character was deleted
  };

  // None when `line` holds nothing but blanks: there is nothing to edit. `nextLine` is the
  // item's following line, without its trailing blanks (empty when there is none).
  static std::optional<UrlLineEditor> Start(std::string_view line, std::string nextLine);

  Outcome Press(Key key);

  // The part shown on the row, from column kFirstColumn.
  std::string_view Shown() const;
  int CursorColumn() const { return kFirstColumn + static_cast<int>(editor_.Cursor()); }
  // The whole text without blanks at its ends.
  std::string Result() const;

 private:
  UrlLineEditor(std::string text, std::string nextLine);
  void JoinNextLine();
  void PlaceCursor(size_t at);

  LineEditor editor_;
  std::string nextLine_;
  bool joined_ = false;
};

}  // namespace tolvar
