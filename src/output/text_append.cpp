/*
 * Copies text in pieces to a sink, or appends it to a file so that a failed append is undone. A
 * LineSource pushes its lines into a PieceSink, which batches them for whatever TextSink the
 * caller gave; in AppendToFile that sink writes straight into the opened target. A failed write
 * travels back up this chain as false, and AppendToFile then cuts the target back to the length
 * noted before the first write.
 */
#include "output/text_append.h"

#include <algorithm>

#include "mailfile/index_access.h"
#include "platform/line_reader.h"
#include "platform/mailbox_lock.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Text is handed on in pieces of about this size, not a write per line.
constexpr size_t kPieceSize = 64 * 1024;

// Collects small writes into pieces for the sink; remembers a failed write.
class PieceSink {
 public:
  explicit PieceSink(const TextSink& sink) : sink_(sink) {}

  bool Add(std::string_view text) {
    buffer_ += text;
    return buffer_.size() < kPieceSize || Flush();
  }
  // The buffer is emptied after a failed write too, so a failure is told just once: callers must
  // stop at the first false. Text still buffered has not been tried yet, which is why each writer
  // ends with a Flush().
  bool Flush() {
    if (buffer_.empty()) return true;
    const bool written = sink_(buffer_);
    buffer_.clear();
    return written;
  }

 private:
  const TextSink& sink_;
  std::string buffer_;
};

bool WriteEachLine(const LineSource& lines, const TextSink& sink,
                   std::string_view (*shape)(std::string_view)) {
  PieceSink pieces(sink);
  return lines([&pieces, shape](std::string_view line) {
           return pieces.Add(shape(line)) && pieces.Add(kLineEnd);
         }) &&
         pieces.Flush();
}

std::string_view AsItIs(std::string_view line) { return line; }

// An existing file beside its index: a mailbox that others deliver to.
bool IsMailfile(const DosFiles& files, std::string_view name) {
  const std::string index = IndexNameOf(files, name);
  return !index.empty() && files.FileExists(name) && files.FileExists(index);
}

AppendResult LockFailure(LockStatus status) {
  return status == LockStatus::Held ? AppendResult::kLocked : AppendResult::kNotLocked;
}

}  // namespace

LineSource LinesOf(const std::vector<std::string>& lines) {
  return [&lines](const LineTaker& take) {
    for (const std::string& line : lines)
      if (!take(line)) return false;
    return true;
  };
}

bool WriteLines(const LineSource& lines, const TextSink& sink) {
  return WriteEachLine(lines, sink, AsItIs);
}

bool WriteMarkedLines(const LineSource& lines, const TextSink& sink) {
  return WriteEachLine(lines, sink, TrimRight);
}

bool WriteStoredLines(const DosFiles& files, const ItemPlace& place, const TextSink& sink) {
  OpenedFile opened = files.OpenRead(place.file);
  if (opened.error != dos_error::kNone || place.start < 0 || !opened.file.Seek(place.start))
    return false;
  const int64_t size = opened.file.Size();
  // A place that ends beyond the file is cut to its size: end 900 in a file of 700 bytes stops at
  // 700.
  const int64_t end = place.end == kToEndOfFile ? size : std::min(place.end, size);
  LineReader reader(opened.file);
  PieceSink pieces(sink);
  std::string_view line;
  std::string_view ending;
  while (reader.Position() < end && reader.NextView(line, &ending)) {
    if (!pieces.Add(line) || !pieces.Add(ending.empty() ? kLineEnd : ending)) return false;
  }
  return !reader.Failed() && pieces.Flush();
}

int TestAppendTarget(const DosFiles& files, std::string_view target) {
  OpenedFile opened = files.OpenAppend(target);
  if (opened.error != dos_error::kNone) return opened.error;
  return opened.file.Close();
}

AppendResult AppendToFile(const DosFiles& files, std::string_view target,
                          const TextProducer& produce) {
  // Declared before the opened file, so on every return it is destroyed after it.
  DotLock dotLock;
  const bool mailfile = IsMailfile(files, target);
  if (mailfile) {
    if (const LockStatus status = dotLock.Take(files, target); status != LockStatus::Taken)
      return LockFailure(status);
  }
  OpenedFile opened = files.OpenAppend(target);
  if (opened.error != dos_error::kNone) return AppendResult::kNotOpened;
  File& file = opened.file;
  if (mailfile) {
    if (const LockStatus status = LockForWriting(file); status != LockStatus::Taken)
      return LockFailure(status);
  }
  // Measured only once the locks are held: a delivery made after an earlier measurement would be
  // cut off by the Truncate below.
  const int64_t oldLength = file.Size();
  if (oldLength < 0) return AppendResult::kNotOpened;
  // The sync counts as part of the write, so an error that shows only when the data goes to disk
  // is also taken back.
  const bool written =
      produce([&file](std::string_view text) { return file.WriteAll(text); }) && file.Sync();
  if (written) {
    file.Close();  // the text is on disk already
    return AppendResult::kAppended;
  }
  // The old length is reported as restored only when the shorter file has been synced as well.
  const bool cutBack = file.Truncate(oldLength) && file.Sync();
  file.Close();
  return cutBack ? AppendResult::kCutBack : AppendResult::kPartWritten;
}

}  // namespace tolvar
