/*
 * Moves a cursor through a list laid out in columns. Down, Forward, Up and Back change the index
 * within the list, then let ScrollForward or ScrollBack shift the first shown entry by one column
 * if the cursor left the view. Going back past entry 0 only sets the directory-line flag, which
 * Replay alone clears.
 */
#include "browser/list_view.h"

#include <algorithm>

namespace tolvar {

ListView::ListView(int count, int height, int columns)
    : count_(std::max(count, 1)), height_(std::max(height, 1)), columns_(std::max(columns, 1)) {}

int ListView::ShownEnd() const { return std::min(count_, first_ + columns_ * height_); }

bool ListView::ScrollForward() {
  // With 3 columns of 20 shown from entry 0, index 60 is the first one outside, and the view then
  // starts at 20.
  if (index_ - columns_ * height_ < first_) return false;
  first_ += height_;
  return true;
}

bool ListView::ScrollBack() {
  if (index_ >= first_) return false;
  first_ = std::max(0, first_ - height_);
  return true;
}

bool ListView::Down() {
  index_ = std::min(index_ + 1, count_ - 1);
  return ScrollForward();
}

bool ListView::Forward() {
  index_ = std::min(index_ + height_, count_ - 1);
  return ScrollForward();
}

bool ListView::Up() {
  if (index_ - 1 < 0) {
    onDirectoryLine_ = true;
    return false;
  }
  --index_;
  return ScrollBack();
}

bool ListView::Back() {
  if (index_ - height_ < 0) {
    onDirectoryLine_ = true;
    return false;
  }
  index_ -= height_;
  return ScrollBack();
}

void ListView::Home() { index_ = first_ + (index_ - first_) / height_ * height_; }

void ListView::End() {
  int bottom = first_ + (index_ - first_) / height_ * height_ + height_ - 1;
  if (bottom < count_) index_ = bottom;
}

void ListView::Replay(int moves) {
  index_ = 0;
  first_ = 0;
  onDirectoryLine_ = false;
  for (; moves > 0 && index_ < count_ - 1; --moves) Down();
}

}  // namespace tolvar
