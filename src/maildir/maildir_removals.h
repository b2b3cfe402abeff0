// Removing the message files a rewrite dropped, and finishing what a rewrite that was
// stopped left in the Maildir's index: the removals it had not made yet, or, when it stopped
// before its join into a Mailfile was complete, the join undone instead.
#pragma once

#include <string>
#include <vector>

#include "maildir/maildir_index.h"
#include "mailfile/join_record.h"
#include "platform/dos_files.h"

namespace tolvar {

struct RemovalOutcome {
  int removed = 0;  // removed now, or found gone already
  int kept = 0;     // changed since the rewrite found it (in any way but a rename): kept
  // Still to be removed: a removal that failed, or all of them when the folders could not be
  // synced, so that the index keeps them for the next opening.
  std::vector<MaildirRemoval> left;
};

// Removes each file the entries name, found by its unique name in cur/ or new/ and only while
// it is still the file the entry describes; then syncs both folders.
RemovalOutcome RemoveMaildirMessages(const DosFiles& files, const std::string& directory,
                                     const std::vector<MaildirRemoval>& removals);

struct Completion {
  JoinState join = JoinState::Done;
  RemovalOutcome removals;
};
// Finishes what a stopped rewrite left in `index` (which has removals): afterwards its
// removals and join are what is still to be done (none, unless the target was busy or a
// removal failed).
Completion CompleteRewrite(const DosFiles& files, const std::string& directory,
                           MaildirIndex& index);

}  // namespace tolvar
