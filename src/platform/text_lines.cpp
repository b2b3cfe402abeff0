/*
 * Reads a named file line by line into owned strings, giving none if opening or reading fails.
 */
#include "platform/text_lines.h"

#include "platform/line_reader.h"

namespace tolvar {

std::optional<std::vector<std::string>> ReadTextLines(const DosFiles& files, std::string_view name,
                                                      int64_t budget) {
  OpenedFile opened = files.OpenRead(name);
  if (opened.error != dos_error::kNone) return std::nullopt;
  LineReader reader(opened.file);
  std::vector<std::string> lines;
  int64_t kept = 0;
  std::string_view line;
  // Tested before each read, so the line passing the budget is kept: 10 admits two 6-byte lines.
  while (kept <= budget && reader.NextView(line)) {
    lines.emplace_back(line);
    kept += static_cast<int64_t>(line.size());
  }
  if (reader.Failed()) return std::nullopt;
  return lines;
}

}  // namespace tolvar
