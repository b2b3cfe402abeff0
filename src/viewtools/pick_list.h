// The pick list window: a paged window over the lower part of the screen in which the user
// chooses one line of a list file, or one name of a directory listing.
#pragma once

#include "program/program.h"

namespace tolvar {

// Before the call the caller empties FileSpec and sets PickFromDirectory (1: list the
// directory listing, DirEntries under CurrentDir; 0: list the lines of the file named by
// PathListFile) and PathPickMode (1: hand the chosen line back unchecked).
//
// ENTER hands back the highlighted entry, blanks trimmed, in FileSpec; with PathPickMode 0
// only a file is handed back, and a directory is entered (its listing replaces the list and
// DirEntries). ESC leaves FileSpec empty. "*" loads the highlighted entry as another list
// file; F4 shows the directory listing. A window too wide for DisplayWidth narrows
// BufferWindowWidth for good. The caller redraws the rows the window covered.
void PickFromList(Program& program);

}  // namespace tolvar
