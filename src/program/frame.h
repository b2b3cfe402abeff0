// The frame every screen shares: the title line, the viewer's status line and the message
// row (the bottom row, where prompts and messages appear).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "program/program.h"

namespace tolvar {

// Clears the screen, shows the title on row 1 and blanks row 2 as a highlight bar; leaves
// highlight colours and the cursor at row 2, column 2.
void ShowTitleLine(Program& program);
// The viewer's bottom row: item (or file) number and count, type and file name.
void ShowStatusLine(Program& program);
// Blanks the bottom row in highlight colours; cursor at its column 2.
void ClearMessageRow(Program& program);
// Blanks a row in highlight colours and prints `text` from column 2; colours stay highlight.
void ShowBar(Program& program, int row, std::string_view text = {});

// The columns a message on the bottom row has: 2 to 80.
inline constexpr size_t kMessageColumns = Console::kColumns - 1;
// The key hint most messages end with.
inline constexpr std::string_view kAnyKeyHint = "  [any key]";

// Shows `message` on the bottom row in highlight colours and `hint` after it where the row
// has room left for it: the message stands whole (one longer than the row is cut at its
// end), the hint is what gives way. Waits for a key and returns it; colours stay highlight.
Key ShowMessageForKey(Program& program, std::string_view message,
                      std::string_view hint = kAnyKeyHint);

// The reason a disk error gives: "Disk not available ! (Floppy door open ?) " for a drive
// that is not ready (71), else "Inaccessible Target Disk/File/Diretory ! ".
std::string_view DiskErrorText(int error);
// A disk error on the bottom row: its reason (DiskErrorText), then `prompt`; waits for a
// key and blanks the row again.
void ReportDiskError(Program& program, int error, std::string_view prompt);

// A name as a prompt shows it (ShownName), shortened: when longer than `limit` columns,
// "..." and its last `keep` columns.
std::string ShortenedName(std::string_view name, size_t limit, size_t keep);
// `words` with each "{}" in them replaced by the next of `names`, as ShownName shows them.
// Names that would make the message longer than `columns` are shortened from their front
// ("..." and their last columns), the longest first, so that it fits; the words are never
// cut.
std::string MessageWithNames(std::string_view words, std::initializer_list<std::string_view> names,
                             size_t columns = kMessageColumns);

}  // namespace tolvar
