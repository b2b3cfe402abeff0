// Writing an index during a splitting pass.
#include <string>
#include <utility>

#include "reader/index_access.h"
#include "reader/index_format.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

// Records are written once this much has been collected (about 400 items).
constexpr size_t kWriteBlock = 64 * 1024;
constexpr size_t kLineWidth = 80;

}  // namespace

IndexWriter::~IndexWriter() {
  if (IsOpen()) TakeBack();
}

void IndexWriter::Begin(const DosFiles& files, const std::string& indexFile, bool extending) {
  if (IsOpen()) TakeBack();
  files_ = &files;
  name_ = indexFile;
  extending_ = extending;
  keptLength_ = 0;
  failed_ = false;
  buffer_.clear();
  // Add puts in two lines before it looks at the size, so the buffer can pass kWriteBlock by less
  // than one record; the extra room avoids a reallocation.
  buffer_.reserve(kWriteBlock + 2 * kIndexLineBytes);
}

bool IndexWriter::Create(const DosFiles& files, const std::string& indexFile) {
  Begin(files, indexFile, false);
  OpenedFile created = files.Create(indexFile);
  if (created.error != dos_error::kNone) return false;
  file_ = std::move(created.file);
  // Blanks hold the place of the header, which Finish writes over them at offset 0. A new index
  // left unfinished has no star in its first line, so LoadIndex refuses it.
  if (file_.WriteAll(std::string(kLineWidth, ' ') + "\r\n")) return true;
  TakeBack();
  return false;
}

bool IndexWriter::Append(const DosFiles& files, const std::string& indexFile) {
  Begin(files, indexFile, true);
  OpenedFile opened = files.OpenUpdate(indexFile);
  if (opened.error != dos_error::kNone) return false;
  const int64_t length = opened.file.Size();
  // A length that is not a header line and whole records is refused before file_ is set, so the
  // writer stays closed and that file unchanged.
  if (!IndexRecordCount(length) || !opened.file.Seek(length)) return false;
  keptLength_ = length;
  file_ = std::move(opened.file);
  return true;
}

bool IndexWriter::Add(const std::string& line1, const std::string& line2) {
  if (!IsOpen() || failed_) return false;
  AppendFixedField(buffer_, line1, kLineWidth);
  buffer_ += "\r\n";
  AppendFixedField(buffer_, line2, kLineWidth);
  buffer_ += "\r\n";
  if (buffer_.size() >= kWriteBlock) WriteBuffer();
  return !failed_;
}

bool IndexWriter::Finish(const std::string& header) {
  if (!IsOpen()) return false;
  // Not synced: the index is rebuilt from the Mailfile whenever it does not match, so a
  // reader opening a file does not wait for the disk.
  const bool written =
      WriteBuffer() && file_.Seek(0) && file_.WriteAll(FixedField(header, kLineWidth));
  if (!written) {
    TakeBack();
    return false;
  }
  // When the close fails, a new index is deleted but an extended one stays on disk; the result is
  // false for both.
  if (file_.Close() == dos_error::kNone) return true;
  if (!extending_) files_->Remove(name_);
  return false;
}

void IndexWriter::Discard() {
  if (!IsOpen()) return;
  file_.Close();
  files_->Remove(name_);
}

bool IndexWriter::WriteBuffer() {
  // One failed write is remembered: Add refuses later records, and Finish takes the index back
  // instead of writing its header.
  if (!failed_ && !buffer_.empty() && !file_.WriteAll(buffer_)) failed_ = true;
  buffer_.clear();
  return !failed_;
}

// Unlike Discard, this keeps an index that was being extended and cuts it back to its length
// before the pass.
void IndexWriter::TakeBack() {
  buffer_.clear();
  if (extending_) {
    file_.Truncate(keptLength_);
    file_.Close();
  } else {
    file_.Close();
    files_->Remove(name_);
  }
}

}  // namespace tolvar
