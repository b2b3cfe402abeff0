/*
 * Maps an item number to a byte range of its file and reads that range line by line, so that one
 * item can be loaded without splitting the file again.
 */
#include "mailfile/item_source.h"

#include <algorithm>
#include <utility>

namespace tolvar {

ItemPlace MailfileItemPlace(const State& s, int item) {
  const int tables = static_cast<int>(s.ItemOffset.size());
  if (item < 1 || item >= tables) return {};
  ItemPlace place{s.SourceFile, std::max<int64_t>(s.ItemOffset[item] - 1, 0), kToEndOfFile};
  // Table positions are 1-based, places 0-based: offsets 1 and 501 give start 0 and end 500.
  if (item < s.ItemCount && item + 1 < tables)
    place.end = s.ItemOffset[item + 1] - 1;
  else if (item == s.ItemCount && s.ItemsEnd > 0)
    place.end = s.ItemsEnd - 1;
  return place;
}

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
  // Tested after the line is read, so the line reaching the end is still given, and so are all its
  // parts.
  if (end_ != kToEndOfFile && !reader_->LineGoesOn() && reader_->Position() >= end_) ended_ = true;
  return true;
}

File ItemSource::TakeFile() {
  // The reader works on file_, so it goes first.
  reader_.reset();
  ended_ = true;
  return std::move(file_);
}

}  // namespace tolvar
