/*
 * Edits a line of bytes at a cursor. Every operation keeps the cursor between 0 and the text's
 * length, and the text within maxLength_; a longer text is cut when it is set, and the cursor goes
 * to its end.
 */
#include "text/line_editor.h"

namespace tolvar {

LineEditor::LineEditor(std::string text, size_t maxLength)
    : text_(std::move(text)), cursor_(0), maxLength_(maxLength) {
  if (text_.size() > maxLength_) text_.resize(maxLength_);
  cursor_ = text_.size();
}

bool LineEditor::Insert(char c) {
  if (text_.size() >= maxLength_) return false;
  text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(cursor_), c);
  ++cursor_;
  return true;
}

bool LineEditor::Overtype(char c) {
  if (cursor_ < text_.size()) {
    text_[cursor_++] = c;
    return true;
  }
  // At the end the text grows, so the length limit applies; overtyping inside a full text still
  // works.
  return Insert(c);
}

bool LineEditor::Backspace() {
  if (cursor_ == 0) return false;
  text_.erase(--cursor_, 1);
  return true;
}

bool LineEditor::Delete() {
  if (cursor_ >= text_.size()) return false;
  text_.erase(cursor_, 1);
  return true;
}

bool LineEditor::Left() {
  if (cursor_ == 0) return false;
  --cursor_;
  return true;
}

bool LineEditor::Right() {
  if (cursor_ >= text_.size()) return false;
  ++cursor_;
  return true;
}

void LineEditor::SetText(std::string text) {
  text_ = std::move(text);
  if (text_.size() > maxLength_) text_.resize(maxLength_);
  cursor_ = text_.size();
}

}  // namespace tolvar
