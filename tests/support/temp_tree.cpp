/*
 * Keeps a temporary directory tree for as long as its object lives, with helpers that resolve
 * names below its root. Failures while creating or changing the tree mostly surface as exceptions,
 * but a file stream that fails in Write or Read does so silently.
 */
#include "support/temp_tree.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tolvar::testing {

namespace fs = std::filesystem;

TempTree::TempTree() {
  std::string pattern = (fs::temp_directory_path() / "tolvar-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
}

TempTree::~TempTree() {
  std::error_code error;
  fs::remove_all(root_, error);
}

std::string TempTree::Path(std::string_view relative) const {
  return relative.empty() ? root_ : root_ + "/" + std::string(relative);
}

void TempTree::Write(std::string_view relative, std::string_view content) const {
  fs::path path = Path(relative);
  // An output stream creates no directories, so the parents must exist before it opens.
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

void TempTree::MakeDir(std::string_view relative) const { fs::create_directories(Path(relative)); }

std::string TempTree::Read(std::string_view relative) const {
  std::ifstream in(Path(relative), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// This follows symbolic links, so a dangling link counts as absent.
bool TempTree::Exists(std::string_view relative) const { return fs::exists(Path(relative)); }

void TempTree::SetDate(std::string_view relative, int year, int month, int day) const {
  std::tm local{};
  // tm counts years from 1900 and months from 0: December 2026 becomes 126 and 11. Noon keeps
  // clear of the day's edges, and -1 lets mktime work out daylight saving.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = 12;
  local.tm_isdst = -1;
  auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
  // The file clock may have another epoch than the system clock, so the time point is converted.
  fs::last_write_time(Path(relative),
                      std::chrono::clock_cast<fs::file_time_type::clock>(when));
}

}  // namespace tolvar::testing
