/*
 * Each page change sets next_ first and then calls StartPage, which derives the shown page from it
 * and puts the highlight back on the first row.
 */
#include "viewtools/list_paging.h"

#include <algorithm>

namespace tolvar {

void ListPaging::StartPage() {
  pageFirst_ = next_;
  cursor_ = 0;
  next_ = pageFirst_ + Shown();
  if (next_ > count_) next_ = count_;
}

void ListPaging::StartAt(int first) {
  next_ = std::max(std::min(first, count_), 1);
  StartPage();
}

void ListPaging::PageDown() {
  // With 25 entries and lastOnPageDown_ 10, next_ becomes 25 - 9 = 16.
  if (count_ <= next_) next_ = std::max(count_ - (lastOnPageDown_ - 1), 1);
  StartPage();
}

void ListPaging::PageUp() {
  next_ = std::max(pageFirst_ - rows_, 1);
  StartPage();
}

bool ListPaging::Down() {
  if (OnLastRow() || Current() + 1 > count_) return false;
  ++cursor_;
  return true;
}

bool ListPaging::Up() {
  if (cursor_ == 0) return false;
  --cursor_;
  return true;
}

int ListPaging::Shown() const { return std::clamp(count_ - pageFirst_ + 1, 0, rows_); }

}  // namespace tolvar
