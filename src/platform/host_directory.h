// An open host directory stream, closed when it goes.
#pragma once

#include <dirent.h>

#include <memory>

namespace tolvar {

struct DirectoryCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};
using DirectoryStream = std::unique_ptr<DIR, DirectoryCloser>;

}  // namespace tolvar
