/*
 * Keeps a test's files in a directory of their own and turns names relative to it into host paths.
 * The constructor picks the root once, and the other operations reach it through Path. Whatever
 * creates an entry first makes the directories above it, and a step that fails throws
 * runtime_error, which ends the test at that point. Reading is more lenient: a file that cannot be
 * opened reads as empty text.
 */
#include "support/scratch_directory.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tolvar::testing {
namespace fs = std::filesystem;

namespace {

void Require(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error("scratch directory: cannot " + what);
}

// For "a/b/c.txt" this makes "a/b". A name without a slash lies directly in the root, which the
// constructor has already made.
void MakeParent(const ScratchDirectory& scratch, std::string_view relative) {
  size_t slash = relative.rfind('/');
  if (slash != std::string_view::npos) scratch.MakeDirectory(relative.substr(0, slash));
}

}  // namespace

ScratchDirectory::ScratchDirectory() {
  // mkdtemp replaces the X's in this very buffer, so it must be writable, and it holds the real
  // name only after the call.
  std::string pattern = "/tmp/tolvar-test-XXXXXX";
  Require(mkdtemp(pattern.data()) != nullptr, "create " + pattern);
  root_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  // With an error code a failed removal is not thrown, since an exception leaving a destructor
  // would end the whole test program.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

std::string ScratchDirectory::Path(std::string_view relative) const {
  return relative.empty() ? root_ : root_ + "/" + std::string(relative);
}

void ScratchDirectory::MakeDirectory(std::string_view relative) const {
  std::error_code error;
  // A directory that is there already is no error, so several files can be written into the same
  // one.
  fs::create_directories(Path(relative), error);
  Require(!error, "make directory " + std::string(relative));
}

void ScratchDirectory::WriteFile(std::string_view relative, std::string_view content) const {
  MakeParent(*this, relative);
  std::ofstream out(Path(relative), std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  Require(out.good(), "write " + std::string(relative));
}

void ScratchDirectory::MakeFifo(std::string_view relative) const {
  MakeParent(*this, relative);
  Require(mkfifo(Path(relative).c_str(), 0644) == 0, "make FIFO " + std::string(relative));
}

void ScratchDirectory::MakeSymlink(std::string_view relative, std::string_view target) const {
  MakeParent(*this, relative);
  Require(symlink(std::string(target).c_str(), Path(relative).c_str()) == 0,
          "make link " + std::string(relative));
}

void ScratchDirectory::SetModified(std::string_view relative, std::time_t when) const {
  // The first entry is the access time and the second the modification time; both get the same
  // whole second.
  const struct timespec times[2] = {{when, 0}, {when, 0}};
  Require(utimensat(AT_FDCWD, Path(relative).c_str(), times, 0) == 0,
          "date " + std::string(relative));
}

std::string ScratchDirectory::ReadFile(std::string_view relative) const {
  std::ifstream in(Path(relative), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool ScratchDirectory::Exists(std::string_view relative) const {
  struct stat info;
  // lstat looks at the link itself, so a link whose target is gone still counts as existing.
  return lstat(Path(relative).c_str(), &info) == 0;
}

std::set<std::string> ScratchDirectory::Names(std::string_view relative) const {
  std::set<std::string> names;
  // The iterator leaves out "." and "..", and throws by itself when the directory cannot be
  // opened.
  for (const fs::directory_entry& entry : fs::directory_iterator(Path(relative)))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace tolvar::testing
