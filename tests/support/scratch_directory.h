// A fresh directory under /tmp for one test, removed with everything in it afterwards.
#pragma once

#include <ctime>
#include <set>
#include <string>
#include <string_view>

namespace tolvar::testing {

class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::string& Root() const { return root_; }
  // The host path of a name below the root ("" for the root itself).
  std::string Path(std::string_view relative) const;

  // Each creates what it names, with the directories above it; a failure fails the test.
  void WriteFile(std::string_view relative, std::string_view content) const;
  void MakeDirectory(std::string_view relative) const;
  void MakeFifo(std::string_view relative) const;
  void MakeSymlink(std::string_view relative, std::string_view target) const;
  void SetModified(std::string_view relative, std::time_t when) const;

  std::string ReadFile(std::string_view relative) const;
  bool Exists(std::string_view relative) const;  // without following a symbolic link
  // The names in a directory below the root, sorted: what a step left behind there.
  std::set<std::string> Names(std::string_view relative = "") const;

 private:
  std::string root_;
};

}  // namespace tolvar::testing
