// The DOS file view: drive letters and backslash names in, host files out, and the small
// file services the screens call (existence tests, directory search, file date, free space,
// the time-keeping copy). Nothing here raises an error: results carry the DOS error number.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/environment.h"
#include "platform/file.h"
#include "platform/write_faults.h"

namespace tolvar {

// The error numbers the screens tell apart (the program's messages name 71 apart from
// the rest).
namespace dos_error {
inline constexpr int kNone = 0;
inline constexpr int kDeviceIo = 57;
inline constexpr int kFileExists = 58;
inline constexpr int kDiskFull = 61;
inline constexpr int kBadFileName = 64;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
inline constexpr int kFileNotFound = 53;
}  // namespace dos_error

// The DOS error number for a host errno.
int DosErrorFromErrno(int err);

// A host name may hold "\", which a DOS name takes as a separator. Inside DOS names such a
// backslash travels as kHostBackslash, a byte no host name can hold, so that a name the
// directory search or ToDos gave leads back to that very file and no "\..\" in it ever
// climbs to another one.
inline constexpr char kHostBackslash = '\0';
// A DOS name as the screen shows it: each kHostBackslash as the "\" it stands for.
std::string ShownName(std::string_view dosName);
// One host name as a DOS name component, and back.
std::string DosComponent(std::string_view hostName);
std::string HostComponent(std::string_view dosComponent);

// Attribute bits of directory entries.
namespace dos_attr {
inline constexpr int kReadOnly = 1;
inline constexpr int kHidden = 2;
inline constexpr int kSystem = 4;
inline constexpr int kVolume = 8;
inline constexpr int kDirectory = 16;
inline constexpr int kArchive = 32;
}  // namespace dos_attr

// Drive letters and the host directories they stand for: C: is the host root unless
// TOLVAR_DRIVE_C says otherwise; TOLVAR_DRIVE_A .. TOLVAR_DRIVE_Z map the others. A value
// that is not an absolute path leaves its letter not ready; symbolic links in a value are
// resolved, a directory that does not exist is kept (the drive is then not ready).
class DriveMap {
 public:
  static DriveMap FromEnvironment(const Environment& env);
  // Letters in either case; a directory that is not absolute ("" included) unmaps.
  void Map(char drive, std::string hostDirectory);

  // The host directory of a drive (no trailing "/" except for "/" itself); none when the
  // letter is not mapped, which makes it a drive that is not ready.
  std::optional<std::string> Root(char drive) const;
  // The drive whose directory is the longest prefix of an absolute host path, and the rest
  // of the path below it ("" at the drive's root, else "a/b").
  std::optional<std::pair<char, std::string>> Locate(std::string_view hostPath) const;

 private:
  std::array<std::optional<std::string>, 26> roots_;
};

struct DosDateTime {
  int year = 0;  // full year
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// A host time stamp as the DOS date and time, in local time; none when it has none.
std::optional<DosDateTime> DosDateOf(int64_t hostTime);

// One entry of a directory search.
struct FoundFile {
  std::string name;  // the host name as a DOS name component (DosComponent)
  int attribute = 0;
  int64_t size = 0;
  std::optional<DosDateTime> date;  // the last change of a file; none for other entries
};

struct HostName {
  std::string path;  // absolute host path; empty when error is set
  int error = dos_error::kNone;
};

struct OpenedFile {
  File file;
  int error = dos_error::kNone;
};

// What an open that writes does with a symbolic link at the name itself.
enum class AtLink { Refuse, Follow };

class DosFiles {
 public:
  // `hostCwd` is the process's working directory; the current drive and directory are the
  // DOS name of it (the drive whose directory is its longest prefix).
  DosFiles(DriveMap drives, std::string hostCwd);
  static DosFiles FromProcess(const Environment& env);

  // --- Names ---------------------------------------------------------------------------
  // "C:\MAIL\INBOX.TXT", "MAIL\INBOX" (below the current directory), "\MAIL" (below the
  // current drive's root), "D:X" (below D:'s current directory). "." and ".." are taken
  // apart lexically and never climb above a drive's root. Each existing component is found
  // whatever its letter case (as written, else in upper case, else in lower case, else the
  // first in byte order when several match); the rest is kept as written; kHostBackslash
  // stands for a "\" of the host name. Error 71 for an unmapped drive, 64 for an empty name.
  HostName ToHost(std::string_view dosName) const;
  // The DOS name of an absolute host path ("C:\home\me\x", each component as DosComponent
  // makes it); none when no drive holds it or the path is relative.
  std::optional<std::string> ToDos(std::string_view hostPath) const;
  // The name with its drive and directory, as the file view reaches it ("\MAIL\X" gives
  // "C:\MAIL\X"); the name as given when it reaches nothing.
  std::string FullName(std::string_view dosName) const;

  char CurrentDrive() const { return currentDrive_; }
  // The current directory of a drive as DOS reports it: no drive, no leading backslash
  // ("work\main"; "" at the root). Drives other than the current one are at their root.
  std::string CurrentDirectory(char drive) const;
  const DriveMap& Drives() const { return drives_; }

  // --- File services -------------------------------------------------------------------
  // A regular file that can be opened for reading (directories and devices count as absent).
  bool FileExists(std::string_view name) const;
  bool DirectoryExists(std::string_view path) const;
  // The drive is mapped and its root directory can be listed.
  bool DriveReady(char drive) const;
  // Ready, and its file system is not mounted read-only (the host's write-protected disk).
  // Nothing is written to find out, so no file of the root is ever at risk.
  bool DriveWritable(char drive) const;
  // The directory search: the entries of the pattern's directory whose names match its
  // last component ("*.*", "BOX.*", "*.OUT", "?" and "*" as DOS reads them, letter case
  // ignored), in name order. "." and ".." come first in every directory but a drive's root.
  // Hidden (names starting with "."), system (anything not a file or directory) and
  // directory entries are returned only when `mask` holds their bit; plain files always.
  // Returns 0, or the error: 53 when nothing matched, 76 for a missing directory, 70 for
  // one that cannot be read, 71 for a drive that is not ready. At most `limit` entries are
  // kept, the first the directory gives ("." and ".." among them). Each entry is looked at
  // once (its type, size and date in one call, and for a file whether it can be written).
  int Find(std::string_view pattern, int mask, std::vector<FoundFile>& found,
           size_t limit = SIZE_MAX) const;
  // The last-write date and time; none when the file cannot be opened.
  std::optional<DosDateTime> FileDate(std::string_view name) const;
  // Free bytes of the drive's file system; none for a drive that is not ready.
  std::optional<int64_t> FreeBytes(char drive) const;
  // Copies the file and gives the destination the source's date and time. The copy is
  // written beside the destination and moved over it only when complete, so a failure leaves
  // an existing destination as it was. 0 on success; the source's open error; -1 when the
  // destination cannot be written (a directory, a symbolic link, a read-only file, a missing
  // directory) or a read or write fails. Copying a file onto itself fails with -1 and leaves
  // it intact. `progress` hears of the bytes copied.
  int CopyFile(std::string_view from, std::string_view to, const ByteProgress& progress = {}) const;

  // --- File operations -----------------------------------------------------------------
  // Follows a symbolic link at the name: reading goes wherever the user's name leads.
  OpenedFile OpenRead(std::string_view name) const;
  // The opens that write never go through a symbolic link at the name itself (links among
  // the directories above are followed): the program's own files (index, mark lists, path
  // list, work files) are refused with error 75 rather than written elsewhere. Like every
  // open here they open regular files only (error 75 otherwise), so a FIFO or a device
  // never blocks the program.
  // Creates the file afresh (truncating an existing regular file).
  OpenedFile Create(std::string_view name) const;
  OpenedFile OpenAppend(std::string_view name) const;  // created when missing
  // Creates the file only when nothing is at the name yet (error 58 otherwise), so that a
  // free name is taken in one step and no file or link found there is ever written.
  OpenedFile CreateNew(std::string_view name) const;
  // Read and write, in place, not made. AtLink::Follow is for the one file the user chose
  // to change in place (the source itself), which may be reached through a link.
  OpenedFile OpenUpdate(std::string_view name, AtLink atLink = AtLink::Refuse) const;
  int Remove(std::string_view name) const;
  // Refuses (error 58) when the new name exists, unless it is the same file.
  int Rename(std::string_view from, std::string_view to) const;
  // Replaces `to` by `from` in one step (a rewrite's last move); 0 or the error.
  int Replace(std::string_view from, std::string_view to) const;

  // --- Test seam -----------------------------------------------------------------------
  // Files opened from now on, their copies, the renames and removals fail where `faults` says.
  void InjectFaults(std::shared_ptr<WriteFaults> faults) { faults_ = std::move(faults); }
  const std::shared_ptr<WriteFaults>& Faults() const { return faults_; }

 private:
  // The seam's verdict on a rename about to be made.
  bool RenameFaulted() const { return faults_ && faults_->Fails(WriteFaults::Call::Rename); }

  DriveMap drives_;
  char currentDrive_ = 'C';
  std::string currentDir_;  // on currentDrive_, "work\main"
  std::shared_ptr<WriteFaults> faults_;
};

}  // namespace tolvar
