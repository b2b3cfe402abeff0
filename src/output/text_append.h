// Writing text to the end of a file or to a printer: the marked lines, the quoted lines of a
// reply, or an item's lines as its file stores them. An append that fails part-way takes
// itself back, so a target never keeps half a copy.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "mailfile/item_source.h"
#include "platform/dos_files.h"

namespace tolvar {

// Where the text goes, a piece at a time; false when a write failed and the copy stops.
using TextSink = std::function<bool(std::string_view)>;
// Writes a whole text into a sink; false as soon as a write failed.
using TextProducer = std::function<bool(const TextSink&)>;
// Takes one line (without line end); false stops whoever hands the lines over.
using LineTaker = std::function<bool(std::string_view)>;
// Hands the lines of a text to a taker one by one; false when the taker stopped it or a line
// could not be had.
using LineSource = std::function<bool(const LineTaker&)>;

// The lines of `lines`, which must outlive the source.
LineSource LinesOf(const std::vector<std::string>& lines);

// The lines as they are, each ended by CR LF.
bool WriteLines(const LineSource& lines, const TextSink& sink);
// The lines without their trailing blanks, each ended by CR LF: the marked text.
bool WriteMarkedLines(const LineSource& lines, const TextSink& sink);
// The lines of `place` as its file stores them, each with its own line end (a last line
// without one gets CR LF), up to the line that reaches place.end. Reading never goes past
// the length the file had when it was opened, so an item appended to its own file ends.
// False when the file cannot be read there or a write fails.
bool WriteStoredLines(const DosFiles& files, const ItemPlace& place, const TextSink& sink);

enum class AppendResult {
  kAppended,
  kNotOpened,    // the target cannot be opened for appending: nothing was written
  kLocked,       // a Mailfile another program holds locked: nothing was written
  kNotLocked,    // a Mailfile whose lock cannot be made: nothing was written
  kCutBack,      // a write failed; the target has its old length again
  kPartWritten,  // a write failed and the target could not be cut back
};

// Opens `target` for appending (created when missing) and closes it again: the copy
// prompt's test that a target can be written. 0 or the DOS error.
int TestAppendTarget(const DosFiles& files, std::string_view target);
// Appends what `produce` writes to `target`, created when missing, and syncs it. A target
// that is a Mailfile (it has an index) is appended to under its mailbox locks, as the mail
// programs that deliver to it expect.
AppendResult AppendToFile(const DosFiles& files, std::string_view target,
                          const TextProducer& produce);

}  // namespace tolvar
