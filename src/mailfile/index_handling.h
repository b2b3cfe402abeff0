// What the reader does with a Mailfile's index when it opens the Mailfile: load a valid
// one, extend or rebuild a stale one, replace a foreign one, and otherwise run the splitting
// pass, writing a new index as it goes.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "program/program.h"

namespace tolvar {

enum class OpenOutcome {
  View,   // the item tables are ready
  Leave,  // back to the main loop, on the source's directory
};

// With SourceFile, IndexFile and IndexState (ToLoad when an index file exists) as the main
// loop left them, and the item tables reset; `source` is SourceFile as the main loop opened
// it.
OpenOutcome OpenMailfile(Program& program, File& source);

// An index that cannot be trusted (its records are damaged) is built anew: the bottom row
// says so and waits for a key.
void TellIndexDamaged(Program& program);

// Deletes the index of a Mailfile with fewer items than IndexMinItems (errors ignored); a
// Maildir keeps its own.
void DeleteSmallIndex(Program& program);

}  // namespace tolvar
