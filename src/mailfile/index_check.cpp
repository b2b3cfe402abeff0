// The index name of a Mailfile, and whether an index still belongs to its Mailfile.
#include <utility>

#include "mailfile/index_access.h"
#include "mailfile/index_file_io.h"
#include "mailfile/index_format.h"
#include "mailfile/mailfile_form.h"
#include "program/path_splitter.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

// The start of an index file, as far as a header line can reach (80 characters and its
// line end), and the file's length.
struct IndexHead {
  std::string bytes;
  int64_t length = -1;
};

// None when the file cannot be opened or read.
std::optional<IndexHead> ReadIndexHead(const DosFiles& files, const std::string& name) {
  OpenedFile opened = files.OpenRead(name);
  if (opened.error != dos_error::kNone) return std::nullopt;
  std::optional<std::string> bytes =
      ReadBytes(opened.file, 0, static_cast<size_t>(kIndexLineBytes));
  if (!bytes) return std::nullopt;
  return IndexHead{std::move(*bytes), opened.file.Size()};
}

// A first line exists unless the file is empty or ends (Ctrl+Z) before its first byte.
bool HasFirstLine(const DosFiles& files, const std::string& name) {
  std::optional<IndexHead> head = ReadIndexHead(files, name);
  return head && !head->bytes.empty() && head->bytes.front() != '\x1a';
}

// "IDX" for no extension or exactly "DLU"; else the extension's first character and "_X".
std::string IndexExtension(std::string_view extension) {
  if (extension.empty() || extension == "DLU") return "IDX";
  return std::string(1, extension.front()) + "_X";
}

}  // namespace

std::string IndexNameFor(std::string_view directory, std::string_view name) {
  const size_t dot = name.find('.');
  const std::string_view root = name.substr(0, dot);
  const std::string_view extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  std::string index =
      ToUpper(std::string(directory) + std::string(root) + "." + IndexExtension(extension));
  // A name shaped like an index, or a pattern (a series named by its members), has none.
  if (index == ToUpper(std::string(directory) + std::string(name)) ||
      name.find_first_of("*?") != std::string_view::npos)
    return {};
  return index;
}

void DeriveIndexName(Program& program) {
  State& s = program.state;
  SplitFileSpec(program);
  // The name as written, so that a name without extension gets no trailing "." on the host.
  const std::string name = s.FileSpec;

  s.FileSpec = ToUpper(s.CurrentDir + name);
  s.IndexFile = IndexNameFor(s.CurrentDir, name);
  s.IndexState = 0;
  if (s.IndexFile.empty()) {
    s.FileSpec.clear();
    return;
  }
  s.ErrorFlag = 0;
  if (HasFirstLine(program.files, s.IndexFile)) s.IndexState = 1;
}

bool NamesMailfile(const DosFiles& files, std::string_view headerLine, const std::string& source) {
  const std::optional<HeaderName> named = HeaderMailfile(headerLine);
  const HostName opened = files.ToHost(source);
  if (!named || opened.error != dos_error::kNone) return true;
  const std::string directory = DirectoryOf(source);
  const std::string_view leaf = named->name.substr(DirectoryOf(named->name).size());
  if (named->cut) {
    // Cut before its last component, it tells nothing; cut inside, what is left must match.
    if (StartsWithNoCase(directory, named->name)) return true;
    return std::string_view(opened.path).substr(opened.path.rfind('/') + 1).starts_with(leaf);
  }
  const HostName found = files.ToHost(directory + std::string(leaf));
  return found.error == dos_error::kNone && found.path == opened.path;
}

IndexCheck CheckIndexFile(const DosFiles& files, const std::string& indexFile,
                          const std::string& source, int64_t sourceSize) {
  std::optional<IndexHead> head = ReadIndexHead(files, indexFile);
  std::optional<int64_t> recorded;
  if (head) recorded = RecordedSize(FirstLineOf(head->bytes));
  if (!recorded || !NamesMailfile(files, FirstLineOf(head->bytes), source))
    return {2, 0, std::nullopt};
  const bool sizeMatches = *recorded >= sourceSize - 1 && *recorded <= sourceSize + 1;
  return {sizeMatches && IndexRecordCount(head->length) ? 1 : 6, *recorded,
          IndexedSplitType(FirstLineOf(head->bytes))};
}

void CheckIndex(Program& program) {
  State& s = program.state;
  const IndexCheck check = CheckIndexFile(program.files, s.IndexFile, s.SourceFile, s.SourceSize);
  s.IndexState = check.state;
  s.IndexedSize = check.indexedSize;
  // The items are found as the index found them, whatever type is in force now.
  if (check.state != 2 && check.type && !s.SeriesActive)
    s.MailfileSplit = SplitTypeOfFile(program.files, s.SourceFile, *check.type);
}

}  // namespace tolvar
