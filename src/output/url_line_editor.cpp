/*
 * Press applies each key to the text in a LineEditor and tells the caller by its outcome whether
 * editing goes on. The text itself has no length limit; only the cursor is held to positions 0 to
 * 78, so hidden characters come into view as earlier ones are deleted.
 */
#include "output/url_line_editor.h"

#include <algorithm>

#include "text/basic_text.h"

namespace tolvar {
namespace {

constexpr size_t kNoLimit = static_cast<size_t>(-1);

}  // namespace

std::optional<UrlLineEditor> UrlLineEditor::Start(std::string_view line, std::string nextLine) {
  const std::string_view text = Trim(line);
  if (text.empty()) return std::nullopt;
  return UrlLineEditor(std::string(text), std::move(nextLine));
}

UrlLineEditor::UrlLineEditor(std::string text, std::string nextLine)
    : editor_(std::move(text), kNoLimit), nextLine_(std::move(nextLine)) {
  editor_.Home();
}

std::string_view UrlLineEditor::Shown() const {
  return std::string_view(editor_.Text()).substr(0, kShownLength);
}

std::string UrlLineEditor::Result() const { return std::string(Trim(editor_.Text())); }

// Walks from the start in single steps and stops early when Right reports that it cannot move.
void UrlLineEditor::PlaceCursor(size_t at) {
  editor_.Home();
  while (editor_.Cursor() < at && editor_.Right()) {
  }
}

void UrlLineEditor::JoinNextLine() {
  if (joined_ || nextLine_.empty()) return;
  const size_t cursor = editor_.Cursor();
  editor_.SetText(editor_.Text() + nextLine_);
  PlaceCursor(cursor);
  joined_ = true;
}

UrlLineEditor::Outcome UrlLineEditor::Press(Key key) {
  if (key == keys::Enter) return Outcome::kAccepted;
  if (key == keys::Esc) return Outcome::kCancelled;
  if (key == keys::Backspace || key == keys::Del) {
    if (key == keys::Backspace)
      editor_.Backspace();
    else
      editor_.Delete();
    return editor_.Text().empty() ? Outcome::kEmptied : Outcome::kGoesOn;
  }
  if (key == keys::Left) {
    editor_.Left();
  } else if (key == keys::Right) {
    // The cursor may stand just behind the last shown character: position 78 is column 80.
    if (editor_.Cursor() < kShownLength) editor_.Right();
  } else if (key == keys::Ins) {
    // The range leaves out 32, so a blank cannot be typed into an address.
    JoinNextLine();
  } else if (!key.extended && key.code >= 33 && key.code <= 126) {
    editor_.Insert(static_cast<char>(key.code));
    // Typing at position 78 would carry the cursor to 79, outside the row, so it is pulled back.
    PlaceCursor(std::min(editor_.Cursor(), kShownLength));
  }
  return Outcome::kGoesOn;
}

}  // namespace tolvar
