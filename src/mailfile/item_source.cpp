#include "mailfile/item_source.h"

#include <array>

namespace tolvar {
namespace {

constexpr char kFormFeed = 12;
constexpr char kCtrlZ = 26;

bool EndsLine(char c) { return c == '\r' || c == '\n' || c == kCtrlZ; }

}  // namespace

ItemSource::ItemSource(const DosFiles& files, const ItemPlace& place, LongLines longLines)
    : end_(place.end) {
  if (place.file.empty() || place.start < 0) return;
  OpenedFile opened = files.OpenRead(place.file);
  if (opened.error != dos_error::kNone || !opened.file.Seek(place.start)) return;
  file_ = std::move(opened.file);
  reader_.emplace(file_, longLines);
}

bool ItemSource::Next(std::string& line, int64_t& position) {
  if (!reader_ || ended_) return false;
  position = reader_->Position() + 1;
  if (!reader_->Next(line)) {
    ended_ = true;
    return false;
  }
  if (end_ != kToEndOfFile && !reader_->LineGoesOn() && reader_->Position() >= end_) ended_ = true;
  return true;
}

std::string LineAt(const DosFiles& files, const std::string& file, int64_t position,
                   size_t maxLength) {
  std::string line;
  if (position < 1 || maxLength == 0) return line;
  OpenedFile opened = files.OpenRead(file);
  if (opened.error != dos_error::kNone || !opened.file.Seek(position - 1)) return line;
  std::array<char, 512> chunk;
  for (;;) {
    const int64_t got = opened.file.Read(chunk.data(), chunk.size());
    if (got <= 0) return line;
    for (int64_t i = 0; i < got; ++i) {
      const char c = chunk[static_cast<size_t>(i)];
      if (EndsLine(c)) return line;
      if (c == kFormFeed) continue;
      line += c;
      if (line.size() == maxLength) return line;
    }
  }
}

}  // namespace tolvar
