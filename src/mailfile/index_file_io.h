// Reading index files in blocks rather than line by line, and the small files the program
// keeps beside a Mailfile for itself (a rewrite's journal, a join's note).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/dos_files.h"
#include "platform/file.h"

namespace tolvar {

// Up to `size` bytes from `offset`, fewer only where the file ends; none on a read error.
std::optional<std::string> ReadBytes(File& file, int64_t offset, size_t size);

// The whole of a file as long as `expected` bytes; none when it is of another length or
// cannot be read.
std::optional<std::string> ReadFileOfLength(File& file, size_t expected);

// The start of an index file, as far as a header line can reach (80 characters and its
// line end), and the file's length.
struct IndexHead {
  std::string bytes;
  int64_t length = -1;
};
// None when the file cannot be opened or read.
std::optional<IndexHead> ReadIndexHead(const DosFiles& files, const std::string& name);

// The first `most` bytes of the file (all of a small one); none when it cannot be read.
std::optional<std::string> ReadStart(const DosFiles& files, const std::string& name, size_t most);
// Made afresh (never through a link or over a file there), whole, synced with its directory;
// false, and nothing left, on any failure.
bool WriteNewFile(const DosFiles& files, const std::string& name, const std::string& text);

}  // namespace tolvar
