#include "platform/line_reader.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tolvar {
namespace {

constexpr char kCtrlZ = 26;

bool IsStop(char c) { return c == '\n' || c == '\r' || c == kCtrlZ; }

// The first LF, CR or Ctrl+Z in [at, end), else end: one pass over the bytes, sixteen at a
// time where the processor allows.
const char* FindStop(const char* at, const char* end) {
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i ctrlZ = _mm_set1_epi8(kCtrlZ);
  for (; end - at >= 16; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i hits = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)),
        _mm_cmpeq_epi8(bytes, ctrlZ));
    if (const int mask = _mm_movemask_epi8(hits)) return at + __builtin_ctz(static_cast<unsigned>(mask));
  }
#endif
  while (at < end && !IsStop(*at)) ++at;
  return at;
}

}  // namespace

LineReader::LineReader(File& file, size_t bufferSize)
    : file_(file), buffer_(std::max<size_t>(bufferSize, 1)) {
  bufferStart_ = std::max<int64_t>(file_.Position(), 0);
}

bool LineReader::ReadMore() {
  if (atEnd_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    bufferStart_ += static_cast<int64_t>(begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  const int64_t got = file_.Read(buffer_.data() + end_, buffer_.size() - end_);
  if (got <= 0) {
    atEnd_ = true;
    failed_ = got < 0;
    return false;
  }
  end_ += static_cast<size_t>(got);
  return true;
}

bool LineReader::NextView(std::string_view& line, std::string_view* ending) {
  if (ending) *ending = {};
  size_t stop = begin_;
  for (size_t scanned = begin_;;) {
    stop = static_cast<size_t>(FindStop(buffer_.data() + scanned, buffer_.data() + end_) -
                               buffer_.data());
    // A CR as the last byte read may be the first half of a CR LF.
    const bool complete = stop < end_ && !(buffer_[stop] == '\r' && stop + 1 == end_);
    if (complete || atEnd_) break;
    const size_t offset = stop - begin_;
    const bool more = ReadMore();
    scanned = stop = begin_ + offset;
    if (!more) break;
  }
  const char* data = buffer_.data();
  line = std::string_view(data + begin_, stop - begin_);
  if (stop == end_ || data[stop] == kCtrlZ) {
    if (stop < end_) atEnd_ = true;  // a Ctrl+Z: nothing after it is read
    begin_ = end_ = stop;
    return !line.empty();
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
