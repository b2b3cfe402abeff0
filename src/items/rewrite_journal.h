// The journal of a Mailfile's rewrite: what a rewrite stopped at any moment leaves for the next
// opening to finish or to undo. It lies beside the Mailfile's index ("Tol2step.$$$"). Its first
// part is on the disk before a work file is made; its second part, once the work files are
// whole, is the point from which the rewrite is finished rather than undone: from there on the
// Mailfile itself is written, in place, so that mail a deliverer appends meanwhile lands in it.
// A join writes a note beside its target ("Tol2join.$$$") that names the journal, so that the
// target's opening finds it too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mailfile/join_record.h"
#include "platform/dos_files.h"

namespace tolvar {

inline constexpr const char* kJournalName = "Tol2step.$$$";
inline constexpr const char* kJoinNoteName = "Tol2join.$$$";

struct RewriteJournal {
  std::string mailfile;      // the file rewritten in place (DOS name, as it was resolved)
  std::string index;         // its index
  std::string workMailfile;  // the Mailfile's new contents, whole
  std::string workIndex;     // its new index (not made when the index goes)
  // The second part: the work files are whole.
  bool committed = false;
  int64_t from = 0;         // the first byte that the rewrite changes
  int64_t oldSize = 0;      // the Mailfile's length as it was read
  int64_t newSize = 0;      // its length rewritten: the work file's
  bool indexGoes = false;   // no item is left: the index is removed
  std::optional<JoinRecord> join;
  friend bool operator==(const RewriteJournal&, const RewriteJournal&) = default;
};

// The two parts as text; the journal the text holds (the second part only when it is whole),
// none for text that is no journal's first part.
std::string JournalBegun(const RewriteJournal& journal);
std::string JournalCommitted(const RewriteJournal& journal);
std::optional<RewriteJournal> JournalOf(std::string_view text);

// The journal of a Mailfile whose index is `index`: beside it.
std::string JournalNameFor(std::string_view index);
// The note beside the join target `target`.
std::string JoinNoteNameFor(std::string_view target);

// Each writes its part and syncs it (and the directory, for a file made); false on any failure.
bool BeginJournal(const DosFiles& files, const std::string& name, const RewriteJournal& journal);
bool CommitJournal(const DosFiles& files, const std::string& name, const RewriteJournal& journal);
// The note names the record of the join: a Mailfile rewrite's journal, or a Maildir's index.
bool WriteJoinNote(const DosFiles& files, const std::string& name, const std::string& record);

std::optional<RewriteJournal> ReadJournal(const DosFiles& files, const std::string& name);
// What the note names; none when there is no note, or it is damaged.
std::optional<std::string> ReadJoinNote(const DosFiles& files, const std::string& name);

}  // namespace tolvar
