// Whether an index belongs to the Mailfile beside it. Its header names its Mailfile; where
// that name is cut at the end of the line and may name several Mailfiles that share the
// index name, the index's records decide, and without proof it is nobody's to take.
#include <algorithm>
#include <optional>
#include <vector>

#include "mailfile/index_access.h"
#include "mailfile/index_file_io.h"
#include "mailfile/index_format.h"
#include "mailfile/mailfile_form.h"
#include "platform/safe_writing.h"
#include "program/path_splitter.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

// The item positions of an index's records; none when the file is no whole index.
std::optional<std::vector<int64_t>> RecordPositions(const DosFiles& files,
                                                    const std::string& indexFile) {
  OpenedFile opened = files.OpenRead(indexFile);
  if (opened.error != dos_error::kNone) return std::nullopt;
  const std::optional<int64_t> count = IndexRecordCount(opened.file.Size());
  if (!count || *count < 1 || *count > kMaxItems) return std::nullopt;
  const std::optional<std::string> records =
      ReadBytes(opened.file, kIndexLineBytes, static_cast<size_t>(*count * kIndexRecordBytes));
  if (!records || static_cast<int64_t>(records->size()) != *count * kIndexRecordBytes)
    return std::nullopt;
  std::vector<int64_t> positions;
  for (int64_t record = 0; record < *count; ++record) {
    const std::optional<int64_t> position = RecordPosition(
        std::string_view(*records).substr(static_cast<size_t>(record * kIndexRecordBytes)));
    if (!position) return std::nullopt;
    positions.push_back(*position);
  }
  return positions;
}

// Whether every position can be an item of the file: inside it and at the start of a line,
// where the splitting pass starts items. The positions of another file's items hardly ever
// all are.
bool PositionsFit(const DosFiles& files, const std::string& mailfile,
                  const std::vector<int64_t>& positions) {
  OpenedFile opened = files.OpenRead(mailfile);
  if (opened.error != dos_error::kNone) return false;
  const int64_t size = opened.file.Size();
  for (const int64_t position : positions) {
    if (position < 1 || position > size) return false;
    if (position == 1) continue;
    const std::optional<std::string> before = ReadBytes(opened.file, position - 2, 1);
    if (!before || before->size() != 1 || (before->front() != '\n' && before->front() != '\r'))
      return false;
  }
  return true;
}

// The files of `directory` whose index name is `indexName` and whose name begins with
// `prefix` (letter case counting): the Mailfiles a cut header may name.
std::vector<std::string> MailfilesAlike(const DosFiles& files, const std::string& directory,
                                        const std::string& indexName, std::string_view prefix) {
  std::vector<FoundFile> found;
  files.Find(directory + "*", dos_attr::kHidden, found);
  std::vector<std::string> alike;
  for (const FoundFile& entry : found) {
    if (entry.name.starts_with(prefix) && IndexNameFor(directory, entry.name) == indexName)
      alike.push_back(directory + entry.name);
  }
  return alike;
}

// A cut name: the Mailfiles sharing the index name that it may name, and among several the
// records decide; the Mailfile must be the only one they fit.
IndexOwner OwnerOfCutName(const DosFiles& files, const std::string& indexFile,
                          const HeaderName& named, const std::string& mailfile,
                          const std::string& mailfileHost) {
  const std::string directory = DirectoryOf(mailfile);
  // Cut before its last component, the name tells nothing of it.
  const std::string_view prefix = StartsWithNoCase(directory, named.name)
                                      ? std::string_view()
                                      : named.name.substr(DirectoryOf(named.name).size());
  const std::vector<std::string> alike = MailfilesAlike(
      files, directory, IndexNameFor(directory, mailfile.substr(directory.size())), prefix);
  const auto isMailfile = [&](const std::string& name) {
    return HostPathOf(files, name) == mailfileHost;
  };
  if (std::none_of(alike.begin(), alike.end(), isMailfile))
    return alike.empty() ? IndexOwner::NoMailfile : IndexOwner::OtherMailfile;
  if (alike.size() == 1) return IndexOwner::ThisMailfile;
  const std::optional<std::vector<int64_t>> positions = RecordPositions(files, indexFile);
  if (!positions) return IndexOwner::Undecided;
  for (const std::string& other : alike) {
    if (PositionsFit(files, other, *positions) != isMailfile(other)) return IndexOwner::Undecided;
  }
  return IndexOwner::ThisMailfile;
}

IndexOwner OwnerOfHead(const DosFiles& files, const std::string& indexFile,
                       std::string_view headerLine, const std::string& mailfile) {
  if (!RecordedSize(headerLine)) return IndexOwner::NoIndex;
  const std::optional<HeaderName> named = HeaderMailfile(headerLine);
  const HostName opened = files.ToHost(mailfile);
  if (!named || opened.error != dos_error::kNone) return IndexOwner::Unnamed;
  if (named->cut) return OwnerOfCutName(files, indexFile, *named, mailfile, opened.path);
  // The index lies beside its Mailfile: the name's last component, read there, counts.
  const std::string_view leaf = named->name.substr(DirectoryOf(named->name).size());
  const std::string beside = DirectoryOf(mailfile) + std::string(leaf);
  if (HostPathOf(files, beside) == opened.path) {
    const std::string_view hostLeaf =
        std::string_view(opened.path).substr(opened.path.rfind('/') + 1);
    return hostLeaf == HostComponent(leaf) ? IndexOwner::ThisMailfile
                                           : IndexOwner::ThisMailfileInOtherLetters;
  }
  return files.FileExists(beside) ? IndexOwner::OtherMailfile : IndexOwner::NoMailfile;
}

}  // namespace

IndexOwner OwnerOfIndex(const DosFiles& files, const std::string& indexFile,
                        const std::string& mailfile) {
  if (!NameExists(files, indexFile)) return IndexOwner::Nothing;
  const std::optional<IndexHead> head = ReadIndexHead(files, indexFile);
  if (!head) return IndexOwner::NoIndex;
  return OwnerOfHead(files, indexFile, FirstLineOf(head->bytes), mailfile);
}

bool IsOwnIndex(IndexOwner owner) {
  return owner == IndexOwner::ThisMailfile || owner == IndexOwner::ThisMailfileInOtherLetters ||
         owner == IndexOwner::Unnamed;
}

IndexCheck CheckIndexFile(const DosFiles& files, const std::string& indexFile,
                          const std::string& source, int64_t sourceSize) {
  const std::optional<IndexHead> head = ReadIndexHead(files, indexFile);
  if (!head) return {IndexState::Foreign, 0, std::nullopt};
  const std::string_view headerLine = FirstLineOf(head->bytes);
  const std::optional<int64_t> recorded = RecordedSize(headerLine);
  if (!recorded || !IsOwnIndex(OwnerOfHead(files, indexFile, headerLine, source)))
    return {IndexState::Foreign, 0, std::nullopt};
  const bool sizeMatches = *recorded >= sourceSize - 1 && *recorded <= sourceSize + 1;
  return {sizeMatches && IndexRecordCount(head->length) ? IndexState::ToLoad : IndexState::Stale,
          *recorded, IndexedSplitType(headerLine)};
}

void CheckIndex(Program& program, File& source) {
  State& s = program.state;
  const IndexCheck check = CheckIndexFile(program.files, s.IndexFile, s.SourceFile, s.SourceSize);
  s.IndexState = check.state;
  s.IndexedSize = check.indexedSize;
  // The items are found as the index found them, whatever type is in force now.
  if (check.state != IndexState::Foreign && check.type && !s.SeriesActive)
    s.MailfileSplit = SplitTypeOfFile(source, *check.type);
}

}  // namespace tolvar
