// Work that may take long: a pass over a file, a copy, a print, an outside converter. The
// screen is shown before it starts, since nothing else shows it while no key is read; work
// that has run for more than about half a second tells how far it got on the bottom row;
// and keys typed meanwhile are dropped when it ends, so that none answers a later question.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "program/program.h"

namespace tolvar {

class LongWork {
 public:
  // The time after which progress is shown.
  static constexpr int64_t kQuietMilliseconds = 500;
  // The clock is read once every so many bytes.
  static constexpr int64_t kBytesBetweenLooks = 64 * 1024;
  // Where the percentage stands on the bottom row (" 37%"), in the colours found there.
  static constexpr int kPercentColumn = 76;

  explicit LongWork(Program& program);
  ~LongWork();
  LongWork(const LongWork&) = delete;
  LongWork& operator=(const LongWork&) = delete;

  // `done` of `total` bytes are through; cheap enough to be called for every line.
  void Progress(int64_t done, int64_t total) {
    if (done >= nextLook_) Look(done, total);
  }
  // Progress for work done below this layer (a copy, a purge).
  ByteProgress Reporter() {
    return [this](int64_t done, int64_t total) { Progress(done, total); };
  }

 private:
  void Look(int64_t done, int64_t total);
  void ShowPercent(int percent);

  Console& console_;
  int row_;
  int64_t started_;
  int64_t nextLook_ = kBytesBetweenLooks;
  int shownPercent_ = -1;
};

}  // namespace tolvar
