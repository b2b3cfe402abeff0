/*
 * Turns the directory listing in State into two lists of names and tests what a chosen name leads
 * to. Both lists pass the entries through the same filter in the same order, so an index into one
 * finds the same entry in the other.
 */
#include "viewtools/pick_list_sources.h"

#include "listing/dir_entry.h"
#include "text/basic_text.h"

namespace tolvar {

namespace {

bool NamesSomething(const DirEntry& entry) {
  return !entry.name.empty() && entry.name != "." && !IsBlankEntry(entry) &&
         entry.text != kDeletedEntry;
}

}  // namespace

std::vector<std::string> DirectoryListNames(const State& state) {
  std::vector<std::string> names;
  for (const DirEntry& entry : state.DirEntries)
    if (NamesSomething(entry)) names.push_back(state.CurrentDir + entry.name);
  return names;
}

std::vector<std::string> DirectoryShownNames(const State& state) {
  std::vector<std::string> names;
  for (const DirEntry& entry : state.DirEntries) {
    if (!NamesSomething(entry)) continue;
    names.push_back(state.CurrentDir + (NameShape(entry.name, entry.isDirectory).HoldsName()
                                            ? entry.name
                                            : std::string(TrimRight(NameFieldOf(entry)))));
  }
  return names;
}

bool IsReadableFile(const DosFiles& files, std::string_view name) {
  OpenedFile opened = files.OpenRead(name);
  if (opened.error != dos_error::kNone) return false;
  char byte;
  // Reading 0 bytes, the end of an empty file, still counts as success; a negative result does
  // not.
  return opened.file.Read(&byte, 1) >= 0;
}

std::optional<std::string> DirectoryPattern(const DosFiles& files, std::string_view name) {
  if (!files.DirectoryExists(name)) return std::nullopt;
  // The file view takes "." and ".." apart and never climbs above a drive's root.
  std::optional<std::string> full = files.ToDos(files.ToHost(name).path);
  if (!full) return std::nullopt;
  // A root's name already ends in a backslash: "C:\" gives "C:\*.*", while "C:\MAIL" needs one
  // added to give "C:\MAIL\*.*".
  return *full + (full->ends_with('\\') ? "*.*" : "\\*.*");
}

}  // namespace tolvar
