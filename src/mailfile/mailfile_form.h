// What kind of Mailfile a file is, as far as its items are concerned: the type its items are
// split as, from the type in force, the type its index was built with, and its first line.
#pragma once

#include <string>

#include "platform/dos_files.h"
#include "platform/file.h"
#include "state/state.h"

namespace tolvar {

// The file's first line is an mbox postmark ("From " sender date).
bool BeginsWithPostmark(const DosFiles& files, const std::string& name);

// The split the type flags in force give: a series, Mail/fuzzy, or News/Mail.
SplitType SplitTypeInForce(const State& s);

// `type` for the open Mailfile `file`: Mail/fuzzy is an mbox when it begins with a postmark.
SplitType SplitTypeOfFile(File& file, SplitType type);

}  // namespace tolvar
