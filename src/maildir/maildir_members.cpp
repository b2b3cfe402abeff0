/*
 * Finds the message files of a Maildir and recognizes them again after another program has renamed
 * them. Files are handled as members, a folder and a name such as "cur\NAME", which are appended
 * to the Maildir's directory with its trailing backslash. A member that is gone under its old name
 * is looked up by its unique name, while a file noted for removal is matched by its stamp.
 */
#include "maildir/maildir_members.h"

#include <algorithm>

#include "maildir/maildir_names.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

// Messages still being delivered lie in "tmp", which is therefore not listed. The order matters
// for equals: the stable sort in ListMaildirMembers keeps "new" before "cur".
constexpr std::string_view kMessageFolders[] = {"new", "cur"};

// The message files of one of the folders, each as a member ("cur\NAME").
void AddFolderMembers(const DosFiles& files, const std::string& directory, std::string_view folder,
                      std::vector<std::string>& members) {
  std::vector<FoundFile> found;
  files.Find(directory + std::string(folder) + "\\*", 0, found);
  for (const FoundFile& file : found) {
    // By the Maildir convention names starting with a dot are not messages.
    if (file.attribute & dos_attr::kDirectory || file.name.starts_with('.')) continue;
    members.push_back(std::string(folder) + "\\" + file.name);
  }
}

}  // namespace

bool IsMaildir(const DosFiles& files, std::string_view name) {
  // The name must come without its trailing backslash, the form MaildirName gives. "tmp" is not
  // asked for.
  if (name.empty() || name.ends_with('\\') || !files.DirectoryExists(name)) return false;
  const std::string directory = MaildirDirectory(name);
  return files.DirectoryExists(directory + "cur") && files.DirectoryExists(directory + "new");
}

// For "C:\MAIL\cur\" the folder is "cur" and the rest "C:\MAIL", cut before the backslash because
// IsMaildir refuses a name that ends in one.
bool IsMaildirFolder(const DosFiles& files, std::string_view directory) {
  if (!directory.ends_with('\\')) return false;
  directory.remove_suffix(1);
  const size_t slash = directory.rfind('\\');
  if (slash == std::string_view::npos) return false;
  const std::string_view folder = directory.substr(slash + 1);
  const bool named =
      EqualsNoCase(folder, "cur") || EqualsNoCase(folder, "new") || EqualsNoCase(folder, "tmp");
  return named && IsMaildir(files, directory.substr(0, slash));
}

std::string MaildirDirectory(std::string_view name) {
  return name.ends_with('\\') ? std::string(name) : std::string(name) + "\\";
}

std::string MaildirName(std::string_view directory) {
  if (directory.ends_with('\\')) directory.remove_suffix(1);
  return std::string(directory);
}

// Nothing is put between the two, so the directory must already end with its backslash.
std::string MaildirIndexFile(std::string_view directory) {
  return std::string(directory) + kMaildirIndexName;
}

std::vector<std::string> ListMaildirMembers(const DosFiles& files, const std::string& directory) {
  std::vector<std::string> members;
  for (std::string_view folder : kMessageFolders)
    AddFolderMembers(files, directory, folder, members);
  // Compares the names without their folders, so that messages from both folders mix in one order
  // of delivery.
  std::stable_sort(members.begin(), members.end(), [](const std::string& a, const std::string& b) {
    return DeliveredBefore(MemberLeaf(a), MemberLeaf(b));
  });
  return members;
}

// The result is a view into `member`, which must outlive it.
std::string_view MemberLeaf(std::string_view member) {
  const size_t slash = member.rfind('\\');
  return slash == std::string_view::npos ? member : member.substr(slash + 1);
}

std::string_view MemberUniqueName(std::string_view member) {
  return UniqueName(MemberLeaf(member));
}

std::optional<std::string> LocateMaildirMember(const DosFiles& files, const std::string& directory,
                                               const std::string& member) {
  // The usual case needs no listing. Both folders are read only when the file has gone, as when a
  // mail reader moves it from "new" to "cur" and adds flags.
  if (files.FileExists(directory + member)) return member;
  const std::string_view unique = MemberUniqueName(member);
  for (const std::string& now : ListMaildirMembers(files, directory)) {
    if (MemberUniqueName(now) == unique) return now;
  }
  return std::nullopt;
}

std::optional<MaildirRemoval> RemovalOf(const DosFiles& files, const std::string& directory,
                                        const std::string& member) {
  const std::optional<FileStamp> stamp = StampOf(files, directory + member);
  if (!stamp) return std::nullopt;
  return MaildirRemoval{member, stamp->inode, stamp->size, stamp->modifiedNanoseconds};
}

// The name is not compared, since a rename keeps all three values. The inode alone would not do:
// its number can be given to a new file once the old one is deleted.
bool SameMessageFile(const MaildirRemoval& removal, const FileStamp& stamp) {
  // The device is left out: its number may change when the machine starts again.
  return removal.inode == stamp.inode && removal.size == stamp.size &&
         removal.modifiedNanoseconds == stamp.modifiedNanoseconds;
}

}  // namespace tolvar
