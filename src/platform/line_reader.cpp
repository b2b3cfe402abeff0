#include "platform/line_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tolvar {
namespace {

constexpr char kCtrlZ = 26;

constexpr size_t kBlock = 64;

// One bit for each LF, CR or Ctrl+Z among the 64 bytes at `at`.
uint64_t StopMask64(const char* at) {
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i ctrlZ = _mm_set1_epi8(kCtrlZ);
  auto part = [&](int n) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * n));
    const __m128i hits =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)),
                     _mm_cmpeq_epi8(bytes, ctrlZ));
    return static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits))) << (16 * n);
  };
  return part(0) | part(1) | part(2) | part(3);
#else
  uint64_t mask = 0;
  for (size_t i = 0; i < kBlock; ++i) {
    const char c = at[i];
    mask |= static_cast<uint64_t>(c == '\n' || c == '\r' || c == kCtrlZ) << i;
  }
  return mask;
#endif
}

#if defined(__x86_64__)
// One bit for each LF, CR or Ctrl+Z among the 32 bytes at `at`, on processors with AVX2.
__attribute__((target("avx2"))) uint64_t StopMask32(const char* at) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i hits =
      _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n')),
                                      _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\r'))),
                      _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(kCtrlZ)));
  return static_cast<uint32_t>(_mm256_movemask_epi8(hits));
}

// StopMask64 over `words` blocks of 64 bytes, 32 bytes a compare.
__attribute__((target("avx2"))) void MarkStopsAvx2(const char* data, size_t words,
                                                   uint64_t* stops) {
  for (size_t w = 0; w < words; ++w) {
    const char* at = data + w * kBlock;
    stops[w] = StopMask32(at) | StopMask32(at + 32) << 32;
  }
}

const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

}  // namespace

LineReader::LineReader(File& file, LongLines longLines, size_t bufferSize)
    : file_(file), longLines_(longLines), buffer_(std::max<size_t>(bufferSize, 2) + kBlock) {
  bufferStart_ = std::max<int64_t>(file_.Position(), 0);
}

void LineReader::MarkStops() {
  const size_t words = (end_ + kBlock - 1) / kBlock;
  stops_.resize(words);
#if defined(__x86_64__)
  if (kHasAvx2) {
    MarkStopsAvx2(buffer_.data(), words, stops_.data());
  } else
#endif
    for (size_t w = 0; w < words; ++w) stops_[w] = StopMask64(buffer_.data() + w * kBlock);
  if (end_ % kBlock != 0) stops_.back() &= (uint64_t{1} << (end_ % kBlock)) - 1;
}

size_t LineReader::Room() const { return buffer_.size() - kBlock; }

bool LineReader::ReadMore() {
  if (atEnd_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    bufferStart_ += static_cast<int64_t>(begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  const int64_t got = file_.Read(buffer_.data() + end_, Room() - end_);
  if (got <= 0) {
    atEnd_ = true;
    failed_ = got < 0;
    MarkStops();
    return false;
  }
  end_ += static_cast<size_t>(got);
  MarkStops();
  return true;
}

bool LineReader::NextAtEdge(std::string_view& line, std::string_view* ending) {
  if (!NextPartAtEdge(line, ending)) return false;
  if (goesOn_ && longLines_ == LongLines::Cut) CutRest(line, ending);
  return true;
}

void LineReader::CutRest(std::string_view& line, std::string_view* ending) {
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
