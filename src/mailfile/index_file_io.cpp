/*
 * Reads stretches of files through ReadAt and writes small files whole. The readers that take a
 * name open the file for that one call and leave the reading to ReadBytes, so a short result means
 * the file ended and an empty optional means a failure. Writing keeps a fixed order of create,
 * write, sync, close and directory sync, and a failure after the creation removes the file again.
 */
#include "mailfile/index_file_io.h"

#include <utility>

#include "mailfile/index_format.h"
#include "platform/safe_writing.h"
#include "program/path_splitter.h"

namespace tolvar {

std::optional<std::string> ReadBytes(File& file, int64_t offset, size_t size) {
  std::string bytes(size, '\0');
  size_t got = 0;
  // ReadAt may deliver less than asked, so each round goes on behind the bytes already got.
  while (got < size) {
    const int64_t step =
        file.ReadAt(offset + static_cast<int64_t>(got), bytes.data() + got, size - got);
    if (step < 0) return std::nullopt;
    if (step == 0) break;
    got += static_cast<size_t>(step);
  }
  bytes.resize(got);
  return bytes;
}

std::optional<std::string> ReadFileOfLength(File& file, size_t expected) {
  if (file.Size() != static_cast<int64_t>(expected)) return std::nullopt;
  std::optional<std::string> bytes = ReadBytes(file, 0, expected);
  // Checked again after the read, since the file may have shrunk since Size was asked.
  if (!bytes || bytes->size() != expected) return std::nullopt;
  return bytes;
}

std::optional<IndexHead> ReadIndexHead(const DosFiles& files, const std::string& name) {
  OpenedFile opened = files.OpenRead(name);
  if (opened.error != dos_error::kNone) return std::nullopt;
  std::optional<std::string> bytes =
      ReadBytes(opened.file, 0, static_cast<size_t>(kIndexLineBytes));
  if (!bytes) return std::nullopt;
  return IndexHead{std::move(*bytes), opened.file.Size()};
}

std::optional<std::string> ReadStart(const DosFiles& files, const std::string& name, size_t most) {
  OpenedFile opened = files.OpenRead(name);
  if (opened.error != dos_error::kNone) return std::nullopt;
  return ReadBytes(opened.file, 0, most);
}

bool WriteNewFile(const DosFiles& files, const std::string& name, const std::string& text) {
  OpenedFile made = files.CreateNew(name);
  if (made.error != dos_error::kNone) return false;
  const bool written = made.file.WriteAll(text) && made.file.Sync();
  // Close stands first in the condition so that it runs even after a failed write, before Remove.
  if (made.file.Close() == dos_error::kNone && written && SyncDirectory(files, DirectoryOf(name)))
    return true;
  files.Remove(name);
  return false;
}

}  // namespace tolvar
