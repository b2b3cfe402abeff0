/*
 * Folds the host's many errno values into the few DOS error numbers of dos_error, with 75 for
 * whatever has no case of its own.
 */
#include <cerrno>

#include "platform/dos_files.h"

namespace tolvar {

int DosErrorFromErrno(int err) {
  switch (err) {
    case 0:
      return dos_error::kNone;
    // ENOENT does not tell a missing file from a missing directory above it, so RenameError sorts
    // that case out before calling here.
    case ENOENT:
      return dos_error::kFileNotFound;
    case ENOTDIR:
      return dos_error::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return dos_error::kPermissionDenied;
    case EEXIST:
    case ENOTEMPTY:
      return dos_error::kFileExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return dos_error::kDiskFull;
    case ENAMETOOLONG:
    case EILSEQ:
    case EINVAL:
      return dos_error::kBadFileName;
    case EIO:
      return dos_error::kDeviceIo;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case ESTALE:
      return dos_error::kDiskNotReady;
    default:  // EISDIR, ELOOP (a refused symbolic link), EBUSY, EXDEV, EMFILE, ...
      return dos_error::kPathFileAccess;
  }
}

}  // namespace tolvar
