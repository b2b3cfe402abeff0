// The index name of a Mailfile. Mailfiles whose names give one index name each keep an index
// of their own: the first takes the classic name, the others the first alternatives free,
// and each finds its own again by the Mailfile its header names.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "mailfile/index_access.h"
#include "mailfile/index_file_io.h"
#include "platform/safe_writing.h"
#include "program/path_splitter.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

// What replaces the last letter of the classic name (the X of "_X" or "IDX"), in order.
constexpr std::string_view kAlternativeLetters = "123456789ABCDEFGHIJKLMNOPQRSTUVWYZ";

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

// The names after the classic one, in order.
std::vector<std::string> AlternativeNames(const std::string& classic) {
  std::vector<std::string> names;
  for (const char letter : kAlternativeLetters)
    names.push_back(classic.substr(0, classic.size() - 1) + letter);
  return names;
}

// Which of the names (all of one directory, differing in their last letter only) are taken,
// found in one look at the directory rather than a look up of each; when the directory
// cannot be searched, each name is looked up.
std::vector<bool> TakenNames(const DosFiles& files, const std::vector<std::string>& names) {
  constexpr int kEveryEntry = dos_attr::kHidden | dos_attr::kSystem | dos_attr::kDirectory;
  const std::string& first = names.front();
  std::vector<FoundFile> found;
  const int error = files.Find(first.substr(0, first.size() - 1) + "?", kEveryEntry, found);
  const bool searched = error == dos_error::kNone || error == dos_error::kFileNotFound;
  std::vector<bool> taken;
  for (const std::string& name : names) {
    const std::string_view leaf = std::string_view(name).substr(DirectoryOf(name).size());
    const auto sameName = [leaf](const FoundFile& entry) { return EqualsNoCase(entry.name, leaf); };
    taken.push_back(searched ? std::any_of(found.begin(), found.end(), sameName)
                             : NameExists(files, name));
  }
  return taken;
}

// Whose index each name is. The Mailfile itself is never its own index.
std::vector<IndexOwner> OwnersOf(const DosFiles& files, const std::string& mailfile,
                                 const std::vector<std::string>& names) {
  const std::string mailfileHost = HostPathOf(files, mailfile);
  const std::vector<bool> taken = TakenNames(files, names);
  std::vector<IndexOwner> owners;
  for (size_t i = 0; i < names.size(); ++i) {
    if (!taken[i]) {
      owners.push_back(IndexOwner::Nothing);
    } else if (EqualsNoCase(names[i], mailfile) || HostPathOf(files, names[i]) == mailfileHost) {
      owners.push_back(IndexOwner::NoIndex);
    } else {
      owners.push_back(OwnerOfIndex(files, names[i], mailfile));
    }
  }
  return owners;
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

std::string IndexNameOf(const DosFiles& files, std::string_view mailfile) {
  const std::string directory = DirectoryOf(mailfile);
  const std::string classic = IndexNameFor(directory, mailfile.substr(directory.size()));
  if (classic.empty()) return {};
  const std::string name(mailfile);
  const IndexOwner classicOwner = OwnerOfIndex(files, classic, name);
  // The usual case, with no alternative looked at.
  if (classicOwner == IndexOwner::ThisMailfile) return classic;

  const std::vector<std::string> alternatives = AlternativeNames(classic);
  const std::vector<IndexOwner> owners = OwnersOf(files, name, alternatives);
  // Its own index, named by its very name before one named in other letters.
  for (const IndexOwner own : {IndexOwner::ThisMailfile, IndexOwner::ThisMailfileInOtherLetters}) {
    if (classicOwner == own) return classic;
    for (size_t i = 0; i < alternatives.size(); ++i)
      if (owners[i] == own) return alternatives[i];
  }
  // The classic name is passed over only for another Mailfile's index, or one that may be.
  if (classicOwner != IndexOwner::OtherMailfile && classicOwner != IndexOwner::Undecided)
    return classic;
  // An alternative never replaces a file that is not an index, nor one a Mailfile may own.
  for (size_t i = 0; i < alternatives.size(); ++i) {
    if (owners[i] == IndexOwner::Nothing || owners[i] == IndexOwner::NoMailfile)
      return alternatives[i];
  }
  return {};
}

void DeriveIndexName(Program& program) {
  State& s = program.state;
  SplitFileSpec(program);
  // The name as written, so that a name without extension gets no trailing "." on the host.
  const std::string name = s.CurrentDir + s.FileSpec;

  s.FileSpec = ToUpper(name);
  s.IndexFile = IndexNameOf(program.files, name);
  s.IndexState = IndexState::None;
  if (s.IndexFile.empty()) {
    s.FileSpec.clear();
    return;
  }
  s.ErrorFlag = 0;
  if (HasFirstLine(program.files, s.IndexFile)) s.IndexState = IndexState::ToLoad;
}

}  // namespace tolvar
