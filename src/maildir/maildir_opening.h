// Reading a Maildir as one source: its message files are its items, in delivery order, and
// its index (in its own directory) keeps their records and marks by the messages' unique
// names. Each opening lists the files anew, finishes what a stopped rewrite left, and matches
// the records to the files: a message gone loses its record, a message delivered since gets
// one made from its file, and the index is written anew when the match changed it.
#pragma once

#include <string_view>

#include "mailfile/index_handling.h"
#include "program/program.h"

namespace tolvar {

// The Maildir `name` is to be read: Maildir and SeriesDir name its directory, a series is
// active, and the type flags say File-Series, the user's own kept aside.
void BeginMaildir(State& s, std::string_view name);
// The Maildir is left: the user's type flags back, no series, no Maildir.
void EndMaildir(State& s);

// With Maildir set and the item tables reset: the items are the messages (SeriesFiles,
// SeriesCount, ItemCount, ItemMark; ItemOffset 1 each), SourceFile the first one and
// IndexFile the Maildir's index. What was found on the way is told on the bottom row (an
// index that was damaged, a rewrite finished, an index that could not be written). Leave
// when the Maildir holds no message.
OpenOutcome OpenMaildir(Program& program);

}  // namespace tolvar
