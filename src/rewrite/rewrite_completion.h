// Finishing a Mailfile's rewrite from its journal: the new contents written back into the
// Mailfile in place, the new index put under its name, and the journal, the note and the work
// files removed. The rewrite runs it once its journal's second part is on the disk; the next
// opening runs it for a rewrite that a kill stopped after that point, and undoes one stopped
// before it.
#pragma once

#include <string>

#include "platform/dos_files.h"
#include "platform/file.h"
#include "rewrite/item_bytes.h"
#include "rewrite/rewrite_journal.h"

namespace tolvar {

// Every step left, each done again when it was done already: a stop anywhere in it leaves
// it to be run once more. `mailfile` is the Mailfile, open for writing and locked. Mail that
// reached the Mailfile after a stop (beyond what the rewrite read or wrote) is kept after the
// new contents. false on any failure; the journal then stays.
bool FinishRewrite(const DosFiles& files, const std::string& journalName,
                   const RewriteJournal& journal, File& mailfile, RangeCopier& copier);

// What the opening did with what a stopped rewrite left.
enum class Settled {
  Nothing,   // nothing was left
  Finished,  // the rewrite (and its join) was finished
  Undone,    // the rewrite (and its join) was undone: the files are as they were
  Busy,      // another program holds a lock: left for a later opening
  Failed,    // a write failed: left for a later opening
};
struct Settlement {
  Settled what = Settled::Nothing;
  std::string message;  // for the bottom row; empty for nothing
};

// Before the Mailfile `name` (a DOS name) is read: the journal of a rewrite of a Mailfile of
// its directory, and the note of a join into a file of its directory, each finished or undone
// under the locks of the files it concerns.
Settlement SettleStoppedRewrites(const DosFiles& files, const std::string& name);

}  // namespace tolvar
