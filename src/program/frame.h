// The frame every screen shares: the title line, the viewer's status line and the message
// row (the bottom row, where prompts and messages appear).
#pragma once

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

// A disk error on the bottom row: "Disk not available ! (Floppy door open ?) " for a drive
// that is not ready (71), else "Inaccessible Target Disk/File/Diretory ! ", then `prompt`;
// waits for a key and blanks the row again.
void ReportDiskError(Program& program, int error, std::string_view prompt);

// A name as a prompt shows it (ShownName), shortened: when longer than `limit` columns,
// "..." and its last `keep` columns.
std::string ShortenedName(std::string_view name, size_t limit, size_t keep);

}  // namespace tolvar
