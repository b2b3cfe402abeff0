// The text rules of a rewrite: where each item goes, its index record in its new place, the
// new index header, the "." line that ends a copied fuzzy item, and the names of the Mailfile
// a file series becomes. Pure functions; no file access.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mailfile/index_format.h"
#include "platform/dos_files.h"
#include "platform/mailbox_lock.h"
#include "state/state.h"

namespace tolvar {

enum class ItemDestination { Dropped, NewMailfile, Target };
// Replied and unmarked items go alike.
ItemDestination DestinationOf(ListAction listAction, ItemMark mark);
bool JoinsTarget(ListAction listAction);

// The header line of an index a rewrite writes: "*", the recorded size with one leading
// blank, a blank, then the old header's description (what is left after everything up to and
// including its first blank is removed twice), or `builtDescription` when that is blank; cut
// or padded to 80.
std::string RewrittenHeader(std::string_view oldHeader, int64_t recordedSize,
                            std::string_view builtDescription);
// The description made for a file of this type from its name (a series: from its directory
// and the members' pattern); empty for text.
std::string BuiltDescription(SourceType type, std::string_view fileName,
                             const std::string& seriesDirectory, const std::string& pattern);

// How an item ends: enough of its last lines to tell whether a "." line must follow it.
struct ItemEnd {
  int lines = 0;              // lines seen, at most the last few
  bool dotLine = false;       // one of the last three lines is exactly "."
  std::string lastEnding;     // the line end of the last line ("" when the item stops without)
  std::string earlierEnding;  // the line end of the line before it
  bool lastIsDot = false;     // the last line is exactly "."
  bool lastEmpty = false;     // the last line is empty
  bool earlierEmpty = false;  // the line before it is empty
  int64_t lastLineBytes = 0;  // the last line's bytes, its end included
};
// `bytes` ends where the item ends; `whole` when it also starts where the item starts (else
// its first, maybe partial, line is not counted). `lines` below 3 with `whole` false means
// more bytes are needed.
ItemEnd ReadItemEnd(std::string_view bytes, bool whole);
// The "." line to write after an item that ends like this ("" when none is needed, and for an
// item without lines), ended as the item's last line is; when that line has no end, the end
// of the line before it (else CR LF) is put after it first.
std::string DotLineAfter(const ItemEnd& end);

// "M_" + ddmmyy + "." + digit, the Mailfile a file series becomes; its index takes "_X".
std::string SeriesMailfileName(const DosDateTime& date, int digit);
inline constexpr const char* kFallbackMailfile = "NEWMAILS.$$$";

// The last component of a DOS name, as the screen shows it.
std::string ShownLeaf(std::string_view name);
// `words` with the last component of `name` in the place of their "{}", shortened so that
// the message fits the bottom row.
std::string LeafMessage(std::string_view words, std::string_view name);
// The refusal for a file that cannot be read.
std::string Unreadable(std::string_view name);
// Why the lock on `name` was not taken, ended by what was left undone ("nothing written").
std::string LockRefusal(LockStatus status, std::string_view name, std::string_view undone);

}  // namespace tolvar
