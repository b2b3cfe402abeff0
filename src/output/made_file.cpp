/*
 * Closes a newly written file; when the write or the close failed, removes it and answers disk
 * full.
 */
#include "output/made_file.h"

namespace tolvar {

int KeepOrRemove(const DosFiles& files, std::string_view name, File& file, bool written) {
  if (written && file.Close() == dos_error::kNone) return dos_error::kNone;
  file.Close();
  files.Remove(name);
  return dos_error::kDiskFull;
}

}  // namespace tolvar
