// A Maildir on the disk: telling one from another directory, its index's name, its message
// files in delivery order, and finding a message again after another program renamed it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maildir/maildir_index.h"
#include "platform/dos_files.h"
#include "platform/safe_writing.h"

namespace tolvar {

// The index lies beside cur/ and new/, never in them.
inline constexpr const char* kMaildirIndexName = "TOLVAR.IDX";

// A directory that holds the directories cur and new. A name with a trailing backslash names
// a directory to browse, never a Maildir.
bool IsMaildir(const DosFiles& files, std::string_view name);
// The directory `directory` (with its trailing backslash) is the cur/, new/ or tmp/ of a
// Maildir, where nothing is written but by moving a message there: no index, no rewrite of
// its files as a series or a Mailfile, no join target.
bool IsMaildirFolder(const DosFiles& files, std::string_view directory);

// The Maildir's directory with its trailing backslash ("C:\MAIL\BOX\" of "C:\MAIL\BOX").
std::string MaildirDirectory(std::string_view name);
// The Maildir's name without it, as the browser lists it in its parent.
std::string MaildirName(std::string_view directory);
std::string MaildirIndexFile(std::string_view directory);

// The message files of the Maildir `directory` as members "new\NAME" and "cur\NAME" (below
// the directory), in delivery order. Names beginning with "." are no messages, nor is
// anything in tmp/, where a message is still being delivered.
std::vector<std::string> ListMaildirMembers(const DosFiles& files, const std::string& directory);

// The member's file name without its directory.
std::string_view MemberLeaf(std::string_view member);
// The unique name of a member's message.
std::string_view MemberUniqueName(std::string_view member);

// Where the message of a member is now: the member itself while its file is there, else the
// file in cur/ or new/ with its unique name (another program moved it from new/ to cur/ or
// changed its flags); none when the message is gone.
std::optional<std::string> LocateMaildirMember(const DosFiles& files, const std::string& directory,
                                               const std::string& member);

// The removal entry of a member as its file is now; none when it cannot be found.
std::optional<MaildirRemoval> RemovalOf(const DosFiles& files, const std::string& directory,
                                        const std::string& member);
// Whether a file found now is still the one a removal entry names: the same file, length and
// time of its last change (a rename for its flags keeps all three).
bool SameMessageFile(const MaildirRemoval& removal, const FileStamp& stamp);

}  // namespace tolvar
