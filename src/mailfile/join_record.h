// A join into a Mailfile that a rewrite begins: what the target and its index were, and what
// the target is once the join is done. Kept on the disk (in a Maildir's index, in a Mailfile
// rewrite's journal) before a byte is appended, it tells afterwards whether the target took the
// items, and cuts it back when it did not.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_files.h"

namespace tolvar {

struct JoinRecord {
  std::string target;           // the file appended to (DOS name)
  std::string targetIndex;      // its index (DOS name)
  int64_t oldSize = -1;         // the target's length before; -1: the join made it
  int64_t oldIndexLength = -1;  // its index's length before; -1: the join made it
  std::string oldHeader;        // the first line of its index before (80 characters or none)
  int64_t newSize = 0;          // its length once the join is done; its header then records
                                // one more
  friend bool operator==(const JoinRecord&, const JoinRecord&) = default;
};

// The record as lines of printable text (without line ends), and read back from them; none
// for lines that JoinRecordLines does not make.
inline constexpr size_t kJoinRecordLines = 4;
std::array<std::string, kJoinRecordLines> JoinRecordLines(const JoinRecord& join);
std::optional<JoinRecord> JoinRecordOf(const std::array<std::string_view, kJoinRecordLines>& lines);

// The target took the items: its index's header records its new length.
bool JoinCommitted(const DosFiles& files, const JoinRecord& join);

// What became of a join that a stopped rewrite began.
enum class JoinState {
  Done,     // the target took the items
  Undone,   // the target was cut back to what it was
  Busy,     // the target is locked by another program: tried again later
  Changed,  // the target changed since in another way: left alone
};
// Undoes a join that did not finish, under the target's locks; tells what it found.
JoinState SettleJoin(const DosFiles& files, const JoinRecord& join);

// The note beside a join's target ("Tol2join.$$$" in its directory), made before a byte goes
// to it: the join, and the record of the rewrite that makes it (a Mailfile rewrite's journal,
// a Maildir's index; none for a file series), so that the target's opening finds it.
inline constexpr const char* kJoinNoteName = "Tol2join.$$$";
std::string JoinNoteNameFor(std::string_view target);
struct JoinNote {
  std::string record;
  JoinRecord join;
  friend bool operator==(const JoinNote&, const JoinNote&) = default;
};
bool WriteJoinNote(const DosFiles& files, const std::string& name, const JoinNote& note);
// None when there is no note, or it is damaged.
std::optional<JoinNote> ReadJoinNote(const DosFiles& files, const std::string& name);
// The note's file holds what a stop left of a note being written: the join it was to tell of
// had not begun.
bool IsCutJoinNote(const DosFiles& files, const std::string& name);
// Removes the note beside the join's target when it is the one of the rewrite whose record
// is `record`, or one cut short.
void RemoveJoinNoteOf(const DosFiles& files, const JoinRecord& join, const std::string& record);

}  // namespace tolvar
