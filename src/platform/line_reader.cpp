#include "platform/line_reader.h"

#include <algorithm>
#include <cstring>

namespace tolvar {
namespace {

constexpr char kCtrlZ = 26;

void SetEnding(std::string* ending, const char* bytes) {
  if (ending) ending->assign(bytes);
}

}  // namespace

LineReader::LineReader(File& file, size_t bufferSize)
    : file_(file), buffer_(std::max<size_t>(bufferSize, 1)) {
  position_ = std::max<int64_t>(file_.Position(), 0);
}

bool LineReader::Fill() {
  begin_ = end_ = 0;
  nextLf_.known = nextCr_.known = nextEof_.known = false;
  if (atEnd_) return false;
  int64_t got = file_.Read(buffer_.data(), buffer_.size());
  if (got <= 0) {
    atEnd_ = true;
    failed_ = got < 0;
    return false;
  }
  end_ = static_cast<size_t>(got);
  return true;
}

size_t LineReader::Locate(NextByte& next) {
  if (!next.known || next.at < begin_) {
    const void* hit = std::memchr(buffer_.data() + begin_, next.byte, end_ - begin_);
    next.at = hit ? static_cast<size_t>(static_cast<const char*>(hit) - buffer_.data()) : end_;
    next.known = true;
  }
  return next.at;
}

size_t LineReader::NextStop() {
  return std::min({Locate(nextLf_), Locate(nextCr_), Locate(nextEof_)});
}

void LineReader::Consume(size_t count) {
  begin_ += count;
  position_ += static_cast<int64_t>(count);
}

bool LineReader::Next(std::string& line, std::string* ending) {
  line.clear();
  SetEnding(ending, "");
  bool gotBytes = false;
  for (;;) {
    if (begin_ == end_ && !Fill()) return gotBytes;
    size_t stop = NextStop();
    line.append(buffer_.data() + begin_, stop - begin_);
    gotBytes = gotBytes || stop > begin_;
    Consume(stop - begin_);
    if (stop == end_) continue;

    char byte = buffer_[stop];
    if (byte == kCtrlZ) {
      atEnd_ = true;
      begin_ = end_;
      return gotBytes;
    }
    Consume(1);
    if (byte == '\n') {
      SetEnding(ending, "\n");
      return true;
    }
    // A CR that ends the buffer may be the first half of a CR LF split between two reads.
    if (begin_ == end_) Fill();
    if (begin_ < end_ && buffer_[begin_] == '\n') {
      Consume(1);
      SetEnding(ending, "\r\n");
    } else {
      SetEnding(ending, "\r");
    }
    return true;
  }
}

}  // namespace tolvar
