#include "platform/line_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/line_passing.h"

namespace tolvar {
namespace {

// The blocks marked at once: a line looked for costs no more than these.
constexpr size_t kMarkedWords = 16;

}  // namespace

LineReader::LineReader(File& file, LongLines longLines, size_t bufferSize, StopKernel kernel)
    : file_(file),
      longLines_(longLines),
      kernel_(kernel),
      buffer_(std::max<size_t>(bufferSize, 2) + kStopBlock),
      stops_((Room() + kStopBlock - 1) / kStopBlock) {
  bufferStart_ = std::max<int64_t>(file_.Position(), 0);
}

bool LineReader::MarkStops(size_t word) {
  const size_t words = (end_ + kStopBlock - 1) / kStopBlock;
  if (word >= words) return false;
  markedFrom_ = word;
  markedTo_ = std::min(words, word + kMarkedWords);
  MarkStopWords(kernel_, buffer_.data() + word * kStopBlock, markedTo_ - word,
                stops_.data() + word);
  if (markedTo_ == words && end_ % kStopBlock != 0)
    stops_[words - 1] &= (uint64_t{1} << (end_ % kStopBlock)) - 1;
  return true;
}

size_t LineReader::Room() const { return buffer_.size() - kStopBlock; }

bool LineReader::ReadMore() {
  if (atEnd_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    bufferStart_ += static_cast<int64_t>(begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  markedFrom_ = markedTo_ = 0;
  const int64_t got = file_.Read(buffer_.data() + end_, Room() - end_);
  if (got <= 0) {
    atEnd_ = true;
    failed_ = got < 0;
    return false;
  }
  end_ += static_cast<size_t>(got);
  return true;
}

int64_t LineReader::PassLinesUpTo(char first) {
  bool lastEmpty = false;
  return PassLinesUpTo(first, lastEmpty);
}

int64_t LineReader::PassLinesUpTo(char first, bool& lastEmpty) {
  if (goesOn_) return 0;  // inside a line given in parts
  const size_t from = begin_;
  const PassedLines passed = PassLines(kernel_, buffer_.data(), begin_, end_, first);
  begin_ = passed.next;
  if (passed.count > 0) {
    // The lines passed end with LF or CR LF; the last one is empty when a line end (or the
    // first line passed) comes right before its own.
    size_t text = begin_ - 1;
    if (text > from && buffer_[text - 1] == '\r') --text;
    lastEmpty = text == from || buffer_[text - 1] == '\n';
  }
  return passed.count;
}

bool LineReader::NextAtEdge(std::string_view& line, std::string_view* ending) {
  if (!NextPartAtEdge(line, ending)) return false;
  if (goesOn_ && longLines_ == LongLines::Cut) CutRest(line, ending);
  return true;
}

void LineReader::CutRest(std::string_view& line, std::string_view* ending) {
  // Room for the longest cut line at once: growing by doubling could pass it.
  cut_.reserve(Room());
  cut_.assign(line);
  std::string_view rest;
  while (goesOn_ && (WholeLineInBuffer(rest, ending) || NextPartAtEdge(rest, ending))) {
  }
  line = cut_;
}

bool LineReader::NextPartAtEdge(std::string_view& line, std::string_view* ending) {
  if (ending) *ending = {};
  size_t stop = begin_;
  for (size_t scanned = begin_;;) {
    stop = FindStop(scanned);
    // A CR as the last byte read may be the first half of a CR LF.
    const bool complete = stop < end_ && !(buffer_[stop] == '\r' && stop + 1 == end_);
    if (complete || atEnd_) break;
    if (begin_ == 0 && end_ == Room()) {
      // The line fills the buffer: what it holds goes out as a part (short of a CR there).
      line = std::string_view(buffer_.data(), stop);
      begin_ = stop;
      goesOn_ = true;
      return true;
    }
    const size_t offset = stop - begin_;
    const bool more = ReadMore();
    scanned = stop = begin_ + offset;
    if (!more) break;
  }
  const bool partsBefore = goesOn_;
  goesOn_ = false;
  const char* data = buffer_.data();
  line = std::string_view(data + begin_, stop - begin_);
  if (stop == end_ || data[stop] == kCtrlZ) {
    if (stop < end_) atEnd_ = true;  // a Ctrl+Z: nothing after it is read
    begin_ = end_ = stop;
    return !line.empty() || partsBefore;  // a line given in parts ends with its last one
  }
  size_t next = stop + 1;
  if (data[stop] == '\r' && next < end_ && data[next] == '\n') ++next;
  if (ending) *ending = std::string_view(data + stop, next - stop);
  begin_ = next;
  return true;
}

bool LineReader::Next(std::string& line, std::string* ending) {
  std::string_view view, end;
  const bool got = NextView(view, &end);
  line.assign(view);
  if (ending) ending->assign(end);
  return got;
}

}  // namespace tolvar
