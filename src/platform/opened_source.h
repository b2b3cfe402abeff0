// A source opened once for reading, with what a look at its first byte found, so that the
// steps from the choice of a source to the reader work on the one open file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dos_files.h"
#include "platform/file.h"

namespace tolvar {

class OpenedSource {
 public:
  enum class Found {
    Readable,  // its first byte can be read
    Empty,     // it holds no byte at all (an empty mailbox)
    Error,     // a DOS error met it: Error() tells which
  };

  // A name the file view cannot turn into a host path gives that error; one that opens no
  // regular file (a directory, a missing file, one the user may not read) is a file not
  // found; a first byte that cannot be read is a path/file access error.
  static OpenedSource Open(const DosFiles& files, std::string name);

  const std::string& Name() const { return name_; }
  Found WhatFound() const { return found_; }
  bool Readable() const { return found_ == Found::Readable; }
  // The DOS error when Found::Error, else dos_error::kNone.
  int Error() const { return error_; }
  // The bytes it holds now (a deliverer may have appended since it was opened); 0 when it
  // did not open.
  int64_t Size() const;
  // Open unless Found::Error. Several steps read it in turn: each reads at a position
  // (ReadAt) or seeks first, never on from where the one before stopped.
  File& Content() { return file_; }
  // The name still leads to this very file: no rename put another one in its place.
  bool StillNamed(const DosFiles& files) const;

 private:
  OpenedSource(std::string name, File file, Found found, int error);

  std::string name_;
  File file_;
  Found found_;
  int error_;
};

}  // namespace tolvar
