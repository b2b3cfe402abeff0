/*
 * Picks a copy target from lines already read, and appends a line to a file after completing an
 * unfinished last line.
 */
#include "browser/path_list.h"

#include "text/basic_text.h"

namespace tolvar {

std::string FirstTarget(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    std::string target(Trim(line));
    if (!target.empty()) return target;
  }
  return {};
}

namespace {

// True when the file is empty, missing, or its last byte ends a line.
bool EndsWithLineEnd(const DosFiles& files, std::string_view name) {
  OpenedFile opened = files.OpenRead(name);
  if (opened.error != dos_error::kNone) return true;
  const int64_t size = opened.file.Size();
  // An empty file keeps this start value and so counts as ended, which spares it a blank first
  // line.
  char last = '\n';
  if (size > 0 && opened.file.ReadAt(size - 1, &last, 1) != 1) return true;
  return last == '\n' || last == '\r';
}

}  // namespace

int AppendLine(const DosFiles& files, std::string_view name, std::string_view line) {
  OpenedFile opened = files.OpenAppend(name);
  if (opened.error != dos_error::kNone) return opened.error;
  // The last byte has to be looked at before the write, after which it would be the new line's
  // own.
  std::string text = EndsWithLineEnd(files, name) ? "" : "\r\n";
  text += std::string(line) + "\r\n";
  const bool written = opened.file.WriteAll(text);
  // The file is closed even after a failed write, but the result of closing counts only when the
  // write succeeded.
  const int closed = opened.file.Close();
  return written ? closed : -1;
}

}  // namespace tolvar
