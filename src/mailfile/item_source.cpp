/*
 * Opens an item's file at its start and gives out lines until one reaches the next item's first
 * byte; without a reader there are none.
 */
#include "mailfile/item_source.h"

#include <utility>

namespace tolvar {

ItemSource::ItemSource(const DosFiles& files, const ItemPlace& place, LongLines longLines)
    : end_(place.end) {
  if (place.file.empty() || place.start < 0) return;
  OpenedFile opened = files.OpenRead(place.file);
  if (opened.error != dos_error::kNone || !opened.file.Seek(place.start)) return;
  file_ = std::move(opened.file);
  reader_.emplace(file_, longLines);
}

bool ItemSource::Next(std::string_view& line, int64_t& position) {
  if (!reader_ || ended_) return false;
  position = reader_->Position() + 1;
  if (!reader_->NextView(line)) {
    ended_ = true;
    return false;
  }
  // With end 100, the line that brings the position to 100 is the last, but a part whose line goes
  // on never ends the item.
  if (end_ != kToEndOfFile && !reader_->LineGoesOn() && reader_->Position() >= end_) ended_ = true;
  return true;
}

File ItemSource::TakeFile() {
  reader_.reset();
  ended_ = true;
  return std::move(file_);
}

}  // namespace tolvar
