// Turning a DOS name into a host path, step by step, for the file view's own services that
// need more than the final path (the drive, whether it is the drive's root, the last
// component as written).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"

namespace tolvar {

struct ResolvedName {
  int error = dos_error::kNone;
  char drive = 'C';
  std::string root;                // host directory of the drive
  std::vector<std::string> parts;  // components below the root as written, in host form
                                   // ("\" for kHostBackslash), "." and ".." gone
  std::string path;                // host path, existing components in their host letter case
};

// A drive letter in upper case; other characters as they are.
char UpperDriveLetter(char drive);

// An empty name stands for the drive's current directory here; ToHost refuses it.
ResolvedName ResolveDosName(const DosFiles& files, std::string_view dosName);

// A relative host path ("a/b") as a DOS path ("a\b"), each component as DosComponent makes it.
std::string DosPathOfHost(std::string_view hostPath);

// The host name in `directory` equal to `name` but for letter case: its upper-case form,
// else its lower-case form, else the first in byte order when several are; empty when there
// is none or the directory cannot be read.
std::string FindNameIgnoringCase(const std::string& directory, std::string_view name);

}  // namespace tolvar
