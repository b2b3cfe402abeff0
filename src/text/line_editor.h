// The editing model behind every one-line editor: a text and a cursor, nothing drawn.
#pragma once

#include <string>

namespace tolvar {

class LineEditor {
 public:
  explicit LineEditor(std::string text = {}, size_t maxLength = 255);

  const std::string& Text() const { return text_; }
  size_t Cursor() const { return cursor_; }
  size_t MaxLength() const { return maxLength_; }

  // Each returns false and changes nothing when the edit is not possible.
  bool Insert(char c);    // at the cursor, which moves right
  bool Overtype(char c);  // replaces the character at the cursor, or appends at the end
  bool Backspace();       // removes the character left of the cursor
  bool Delete();          // removes the character under the cursor
  bool Left();
  bool Right();
  void Home() { cursor_ = 0; }
  void End() { cursor_ = text_.size(); }
  void SetText(std::string text);

 private:
  std::string text_;
  size_t cursor_;
  size_t maxLength_;
};

}  // namespace tolvar
