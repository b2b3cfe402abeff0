// A temporary directory tree that a test fills and that is removed when it goes.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace tolvar::testing {

class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // Absolute host path of `relative` inside the tree ("" is the tree's root).
  std::string Path(std::string_view relative = {}) const;
  // Creates the file (and its directories) with the given bytes.
  void Write(std::string_view relative, std::string_view content) const;
  void MakeDir(std::string_view relative) const;
  std::string Read(std::string_view relative) const;
  bool Exists(std::string_view relative) const;
  // Sets the file's last-change time to the given local date.
  void SetDate(std::string_view relative, int year, int month, int day) const;

 private:
  std::string root_;
};

}  // namespace tolvar::testing
