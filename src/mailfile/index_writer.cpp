// Writing an index during a splitting pass. The index is built in memory (at most
// MaxItems records) and written beside its name under a work name, then moved over it in
// one step: whatever stops the writing half-way, the index under its name is the old one or
// the complete new one, never a mix.
#include <string>
#include <utility>

#include "mailfile/index_access.h"
#include "mailfile/index_file_io.h"
#include "mailfile/index_format.h"
#include "program/path_splitter.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

constexpr size_t kLineWidth = 80;

bool WriteWorkFile(const DosFiles& files, const std::string& work, const IndexToWrite& index) {
  OpenedFile created = files.Create(work);
  if (created.error != dos_error::kNone) return false;
  File& file = created.file;
  const bool written = file.WriteAll(FixedField(index.header, kLineWidth) + "\r\n") &&
                       file.WriteAll(index.records) && file.WriteAll(index.trailer) && file.Sync();
  return file.Close() == dos_error::kNone && written;
}

}  // namespace

std::string IndexFileBytes(const IndexToWrite& index) {
  return FixedField(index.header, kLineWidth) + "\r\n" + index.records + index.trailer;
}

bool WriteIndexFile(const DosFiles& files, const IndexToWrite& index) {
  const std::string work = DirectoryOf(index.name) + kIndexWorkName;
  if (WriteWorkFile(files, work, index) && files.Replace(work, index.name) == dos_error::kNone)
    return true;
  files.Remove(work);
  return false;
}

void IndexWriter::Create(const DosFiles& files, const std::string& indexFile) {
  files_ = &files;
  index_ = IndexToWrite{};
  index_.name = indexFile;
}

bool IndexWriter::Append(const DosFiles& files, const std::string& indexFile, int keptRecords) {
  index_ = {};
  OpenedFile opened = files.OpenRead(indexFile);
  if (opened.error != dos_error::kNone) return false;
  const auto size = static_cast<size_t>(IndexLength(keptRecords) - kIndexLineBytes);
  std::optional<std::string> records = ReadBytes(opened.file, kIndexLineBytes, size);
  if (!records || records->size() != size || !HasIndexLineEnds(*records)) return false;
  files_ = &files;
  index_.name = indexFile;
  index_.records = std::move(*records);
  return true;
}

void IndexWriter::Add(const std::string& line1, const std::string& line2) {
  if (!IsOpen()) return;
  AppendFixedField(index_.records, line1, kLineWidth);
  index_.records += "\r\n";
  AppendFixedField(index_.records, line2, kLineWidth);
  index_.records += "\r\n";
}

bool IndexWriter::Finish(const std::string& header) {
  if (!IsOpen()) return false;
  index_.header = header;
  if (!WriteIndexFile(*files_, index_)) return false;
  written_ = std::exchange(index_, {});
  return true;
}

IndexToWrite IndexWriter::Unwritten() { return std::exchange(index_, {}); }

IndexToWrite IndexWriter::Written() { return std::exchange(written_, {}); }

void IndexWriter::Discard() {
  if (!IsOpen()) return;
  files_->Remove(index_.name);
  index_ = {};
}

}  // namespace tolvar
