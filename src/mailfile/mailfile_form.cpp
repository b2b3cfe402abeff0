#include "mailfile/mailfile_form.h"

#include "mailfile/index_file_io.h"
#include "mailfile/index_format.h"
#include "mailfile/item_splitter.h"
#include "mailfile/postmark.h"

namespace tolvar {
namespace {

// More than any postmark line holds.
constexpr size_t kFirstLineLook = 1024;

std::string FirstLineOfFile(const DosFiles& files, const std::string& name) {
  OpenedFile opened = files.OpenRead(name);
  if (opened.error != dos_error::kNone) return {};
  const std::optional<std::string> bytes = ReadBytes(opened.file, 0, kFirstLineLook);
  return bytes ? std::string(FirstLineOf(*bytes)) : std::string();
}

}  // namespace

bool BeginsWithPostmark(const DosFiles& files, const std::string& name) {
  return IsPostmarkLine(FirstLineOfFile(files, name));
}

SplitType SplitTypeInForce(const State& s) {
  if (s.SeriesActive || s.TypeSeries) return SplitType::Series;
  return s.TypeFuzzy ? SplitType::Fuzzy : SplitType::NewsMail;
}

SplitType SplitTypeOfFile(const DosFiles& files, const std::string& name, SplitType type) {
  if (type != SplitType::Fuzzy) return type;
  return SplitForFirstLine(type, FirstLineOfFile(files, name));
}

}  // namespace tolvar
