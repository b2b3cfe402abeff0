// The index the item tables follow (State::IndexAsLoaded): remembered when it is loaded or
// written, and compared with the file on the disk, which another copy of the program may have
// extended, rebuilt or rewritten meanwhile; and the first bytes of items, taken while it is
// still the one there, by which their messages are found again in another index.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program/program.h"

namespace tolvar {

// At most this many of an item's first bytes tell its message.
inline constexpr size_t kItemHeadBytes = 512;

// The index just loaded (the file's bytes, of `records` records) or written is the one the
// tables follow: IndexLoaded 1.
void RememberLoadedIndex(State& s, std::string bytes, int records);
void RememberLoadedIndex(State& s, const IndexToWrite& written);
// The index a pass could not write is the one the tables follow, kept for the next flush to
// write (UnwrittenIndex) over `replaces`, what its name held when the pass began, and nothing
// else; IndexLoaded 0 until then.
void KeepUnwrittenIndex(State& s, IndexToWrite unwritten, std::optional<FileStamp> replaces);

// The bytes are those of the loaded index but for its mark codes.
bool IsLoadedIndex(std::string_view bytes, const LoadedIndex& loaded);

// The index file is the one the tables follow (or, for an index still to be written, the file
// it is to replace), or none is followed; an index file that cannot be read is not.
bool IndexIsAsLoaded(const Program& program);

// What tells the message of each item of the index from the others: a Maildir's message its
// unique name, an item of a Mailfile its record but for its number, position and mark. Index 0
// is unused.
std::vector<std::string> MessageKeys(const LoadedIndex& index);

// Takes the first bytes of item `item` (1..ItemCount) from its file when none are taken yet,
// with those of the other items of its key, and keeps them when the index is still the loaded
// one once they are read (so the Mailfile was, since another copy replaces the index before
// the Mailfile). false when it is not.
bool TakeItemHead(Program& program, int item);

// An item's first bytes as its file holds them now (up to kItemHeadBytes, not past its end);
// none for a Maildir's message, which its unique name tells, or one that cannot be read.
std::optional<std::string> ReadItemHead(const Program& program, int item);

}  // namespace tolvar
