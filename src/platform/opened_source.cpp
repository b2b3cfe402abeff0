/*
 * Opens a file by name and sorts the outcome into error, empty or readable, keeping the name so
 * that a later check can tell whether it still leads to the opened file.
 */
#include "platform/opened_source.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/safe_writing.h"

namespace tolvar {

OpenedSource::OpenedSource(std::string name, File file, Found found, int error)
    : name_(std::move(name)), file_(std::move(file)), found_(found), error_(error) {}

OpenedSource OpenedSource::Open(const DosFiles& files, std::string name) {
  const auto failed = [&name](int error) {
    return OpenedSource(std::move(name), File(), Found::Error, error);
  };
  if (const int error = files.ToHost(name).error; error != dos_error::kNone) return failed(error);
  OpenedFile opened = files.OpenRead(name);
  if (!opened.file.IsOpen()) return failed(dos_error::kFileNotFound);
  if (opened.file.Size() == 0)
    return OpenedSource(std::move(name), std::move(opened.file), Found::Empty, dos_error::kNone);
  // Opening can succeed where reading fails, so one byte is tried before the file counts as
  // readable.
  char byte;
  if (opened.file.ReadAt(0, &byte, 1) != 1) return failed(dos_error::kPathFileAccess);
  return OpenedSource(std::move(name), std::move(opened.file), Found::Readable, dos_error::kNone);
}

int64_t OpenedSource::Size() const {
  // A negative size is given as 0, as is that of a file not open.
  return file_.IsOpen() ? std::max<int64_t>(file_.Size(), 0) : 0;
}

// The name is looked up afresh; a stamp missing on either side counts as no longer named.
bool OpenedSource::StillNamed(const DosFiles& files) const {
  const std::optional<FileStamp> opened = StampOf(file_);
  const std::optional<FileStamp> named = StampOf(files, name_);
  return opened && named && SameFile(*opened, *named);
}

}  // namespace tolvar
