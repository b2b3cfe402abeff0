// What a writer that must never lose a file needs beyond the file view: a file it made kept
// whole or not at all, directories synced after renames, a file's identity to compare later,
// and the file a name leads to through symbolic links.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_files.h"

namespace tolvar {

// The end of a file just made under `name`: closed when everything was `written`; else
// closed and removed again, unless another file or a link stands at the name by now (that
// is never removed). 0, or the disk-full error.
int KeepOrRemove(const DosFiles& files, std::string_view name, File& file, bool written);

// Whether anything at all has the name (a dangling symbolic link included).
bool NameExists(const DosFiles& files, std::string_view name);

// Makes the renames and removals in a directory last (fsync of the directory); a sync of the
// test seam. false when the directory cannot be opened or synced.
bool SyncDirectory(const DosFiles& files, std::string_view directory);

// Enough of a file's identity and state to tell whether it changed: the same file, the
// same size and the same modification time.
struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedNanoseconds = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
// None when nothing regular can be found at the name (symbolic links followed).
std::optional<FileStamp> StampOf(const DosFiles& files, std::string_view name);
// The stamp of an open file; none when it is closed.
std::optional<FileStamp> StampOf(const File& file);
// The two stamps are of one file, whatever was written to it between them.
bool SameFile(const FileStamp& a, const FileStamp& b);

// The host path of a DOS name, as the file view resolves it; empty when it resolves to none.
std::string HostPathOf(const DosFiles& files, std::string_view name);

// The DOS name of the file that a name leads to, symbolic links resolved (the name itself
// when it is no link); none when the name leads nowhere or to a place on no drive.
std::optional<std::string> ResolvedDosName(const DosFiles& files, std::string_view name);

}  // namespace tolvar
