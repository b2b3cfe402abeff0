// The journal of a Mailfile's rewrite: what a rewrite stopped at any moment leaves for the next
// opening to finish or to undo. It lies beside the Mailfile's index ("Tol2step.$$$"). Its first
// part is on the disk before a work file is made; its second part, once the work files are
// whole, is the point from which the rewrite is finished rather than undone: from there on the
// Mailfile itself is written, in place, so that mail a deliverer appends meanwhile lands in it.
// A join writes a note beside its target (mailfile/join_record.h) that names the journal, so
// that the target's opening finds it too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mailfile/join_record.h"
#include "platform/dos_files.h"

namespace tolvar {

inline constexpr const char* kJournalName = "Tol2step.$$$";

struct RewriteJournal {
  std::string mailfile;      // the file rewritten in place (DOS name, as it was resolved)
  std::string index;         // its index
  std::string workMailfile;  // the Mailfile's new contents, whole
  std::string workIndex;     // its new index (not made when the index goes)
  // The second part: the work files are whole.
  bool committed = false;
  int64_t from = 0;        // the first byte that the rewrite changes
  int64_t oldSize = 0;     // the Mailfile's length as it was read
  int64_t newSize = 0;     // its length rewritten: the work file's
  bool indexGoes = false;  // no item is left: the index is removed
  std::optional<JoinRecord> join;
  // The third part: the Mailfile and its index are rewritten; the records are being removed.
  bool done = false;
  friend bool operator==(const RewriteJournal&, const RewriteJournal&) = default;
};

// The parts as text; the journal the text holds (a later part only when it is whole), none
// for text that is no journal's first part.
std::string JournalBegun(const RewriteJournal& journal);
std::string JournalCommitted(const RewriteJournal& journal);
std::string JournalDone();
std::optional<RewriteJournal> JournalOf(std::string_view text);
// Text that is the start of a journal whose first part a stop cut short (or none of it):
// nothing was made yet by the rewrite it began.
bool IsCutFirstPart(std::string_view text);

// The journal of a Mailfile whose index is `index`: beside it.
std::string JournalNameFor(std::string_view index);

// Each writes its part and syncs it (and the directory, for a file made); false on any failure.
bool BeginJournal(const DosFiles& files, const std::string& name, const RewriteJournal& journal);
bool CommitJournal(const DosFiles& files, const std::string& name, const RewriteJournal& journal);
bool MarkJournalDone(const DosFiles& files, const std::string& name);
std::optional<RewriteJournal> ReadJournal(const DosFiles& files, const std::string& name);
// The journal's file holds a first part that a stop cut short.
bool IsCutJournal(const DosFiles& files, const std::string& name);

}  // namespace tolvar
