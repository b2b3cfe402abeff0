// Saving a part of a MIME item, decoded, into the current directory under its own name.
#pragma once

#include <string>

#include "platform/mime_message.h"
#include "program/program.h"

namespace tolvar {

// The name a part is saved under: its own file name made safe (text/safe_file_name.h), else
// "part-2.txt" for a text part, "part-2.bin" for any other (its number, dots as "-").
std::string SavedPartName(const MimePart& part);

// With MarkTop on the line of the shown item that names a part (PartOfLine): the part, decoded
// from the item's bytes, is written to CurrentDir under SavedPartName, after a question when
// a file is there already. It is written beside its name first and put in place whole, so a
// failure leaves a file that was there as it was. The bottom row says what was written and
// how many bytes, or that nothing was; the key that follows ends the message. CopyMode is
// DecodingCancelled when the user kept the file that was there (the marks stay), else None.
void SaveMarkedPart(Program& program);

}  // namespace tolvar
