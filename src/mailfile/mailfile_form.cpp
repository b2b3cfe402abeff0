#include "mailfile/mailfile_form.h"

#include "mailfile/index_file_io.h"
#include "mailfile/index_format.h"
#include "mailfile/item_splitter.h"
#include "mailfile/postmark.h"

namespace tolvar {
namespace {

// More than any postmark line holds. A file that is not open has no first line.
constexpr size_t kFirstLineLook = 1024;

std::string FirstLineOfFile(File& file) {
  const std::optional<std::string> bytes = ReadBytes(file, 0, kFirstLineLook);
  return bytes ? std::string(FirstLineOf(*bytes)) : std::string();
}

}  // namespace

bool BeginsWithPostmark(const DosFiles& files, const std::string& name) {
  OpenedFile opened = files.OpenRead(name);
  return IsPostmarkLine(FirstLineOfFile(opened.file));
}

SplitType SplitTypeInForce(const State& s) {
  if (s.SeriesActive || s.TypeSeries) return SplitType::Series;
  return s.TypeFuzzy ? SplitType::Fuzzy : SplitType::NewsMail;
}

SplitType SplitTypeOfFile(File& file, SplitType type) {
  if (type != SplitType::Fuzzy) return type;
  return SplitForFirstLine(type, FirstLineOfFile(file));
}

}  // namespace tolvar
