// The reader: the source the main loop prepared is indexed (or its index loaded) and shown
// in the viewer until the user leaves it.
#pragma once

#include "platform/opened_source.h"
#include "program/program.h"
#include "reader/viewer_tool_entries.h"

namespace tolvar {

// How the source was left: for the main loop to go on in its directory (or the one FileSpec
// names), or to read it again after the item list rewrote it.
enum class SourceExit { Left, ReadAgain };

// Left: SourceFile empty and FileSpec the source's directory + "*.*". ReadAgain: SourceFile
// and IndexFile name the rewritten Mailfile, and IndexState is ToLoad. The index handling
// and the viewer only say that the source is left; the leaving is done here.
// `source` is SourceFile as the main loop opened it; `tools` are the viewer's tools built
// above the reader.
SourceExit ReadSource(Program& program, OpenedSource source, const ViewerToolEntries& tools = {});

// The index changed under the tables (another copy of the program extended, rebuilt or
// rewrote it): the user is told, and the source is read anew as after a rewrite, each mark set
// here put on the item that is its message in the new index, when one is (the user is told of
// those that are lost). CurrentItem is then the item that is the message of item `shown`, else
// 1. false when the source can no longer be read: it is left as ReadSource leaves it.
bool ReadSourceAnew(Program& program, int shown);

// The source's first byte can be read; a Maildir is still one.
bool SourceReadable(const DosFiles& files, const State& s);

}  // namespace tolvar
