// An open host file: raw reads and writes on a descriptor, closed when it goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/write_faults.h"

namespace tolvar {

// Told now and then how many of `total` bytes a long piece of work has gone through.
using ByteProgress = std::function<void(int64_t done, int64_t total)>;

class File {
 public:
  File() = default;
  explicit File(int fd) : fd_(fd) {}
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // For the platform's own calls on the open file (its date, its times); -1 when closed.
  int Descriptor() const { return fd_; }
  // Writes and syncs of this file go through the test seam (none: they never fail on
  // purpose).
  void WatchFaults(std::shared_ptr<WriteFaults> faults) { faults_ = std::move(faults); }
  // Up to `size` bytes; 0 at the end, -1 on an error. Retries interrupted reads.
  int64_t Read(void* buffer, size_t size);
  // Reads at an absolute position without moving the file position.
  int64_t ReadAt(int64_t offset, void* buffer, size_t size);
  // The same until `size` bytes are read or the file ends: fewer only at its end; -1 on an
  // error.
  int64_t ReadFullyAt(int64_t offset, void* buffer, size_t size);
  // Writes everything or reports false (short write, disk full, error).
  bool WriteAll(std::string_view data);
  bool Seek(int64_t offset);  // from the start
  int64_t Position() const;
  int64_t Size() const;  // -1 when unknown
  // Cuts the file to `length` bytes (a write taken back); the file position stays.
  bool Truncate(int64_t length);
  // Takes the disk room for a length of `length` bytes without making the file longer: a
  // write up to there cannot then find the disk full. true where the file system cannot
  // reserve room (the writes then find out).
  bool Reserve(int64_t length);
  bool Sync();  // data on disk before a rename relies on it
  // 0, or the DOS error of the close.
  int Close();

 private:
  bool WriteRaw(std::string_view data);
  bool Faulted(WriteFaults::Call call) const { return faults_ && faults_->Fails(call); }

  int fd_ = -1;
  std::shared_ptr<WriteFaults> faults_;
};

}  // namespace tolvar
