// Opening host files the way the file view allows: regular files only, so that a FIFO or a
// device named by mistake never blocks the program or is written to.
#pragma once

#include <string>

#include "platform/dos_files.h"

namespace tolvar {

// Opens an existing regular file with `flags` (O_RDONLY, O_RDWR); a symbolic link at the
// name is followed or refused (error 75) as `atLink` says.
OpenedFile OpenRegularFile(const std::string& path, int flags, AtLink atLink);
// Creates or truncates a regular file; a symbolic link at the name is refused.
OpenedFile CreateRegularFile(const std::string& path);
// Opens a regular file for appending, created when missing; a symbolic link at the name is
// refused.
OpenedFile AppendRegularFile(const std::string& path);
// Creates a file that does not exist yet; anything at the name, a symbolic link included,
// gives error 58.
OpenedFile CreateNewRegularFile(const std::string& path);

// The error for a host path that does not exist: 53 when its directory exists, else 76.
int MissingNameError(const std::string& path);
// The DOS error of the last failed call on `path`, ENOENT told apart as above.
int LastErrorFor(const std::string& path);

}  // namespace tolvar
