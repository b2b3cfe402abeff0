/*
 * Passes one address through a file of a fixed name: one function writes it, the other reads it
 * back.
 */
#include "output/url_file.h"

#include "platform/line_reader.h"
#include "platform/safe_writing.h"
#include "text/basic_text.h"

namespace tolvar {

int WriteUrlFile(const DosFiles& files, std::string_view address) {
  OpenedFile created = files.Create(kUrlFileName);
  if (created.error != dos_error::kNone) return created.error;
  return KeepOrRemove(files, kUrlFileName, created.file,
                      created.file.WriteAll(std::string(address) + "\r\n"));
}

std::optional<std::string> ReadUrlFile(const DosFiles& files) {
  OpenedFile opened = files.OpenRead(kUrlFileName);
  if (opened.error != dos_error::kNone) return std::nullopt;
  LineReader reader(opened.file);
  std::string line;
  // An empty file gives no line and ends here; a line of blanks gets past and is caught after the
  // Trim.
  if (!reader.Next(line) || reader.Failed()) return std::nullopt;
  const std::string_view address = Trim(line);
  if (address.empty()) return std::nullopt;
  return std::string(address);
}

}  // namespace tolvar
