// What the reader needs of a MIME item: its bytes, whether it is one, its decoded lines and
// the part a line names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mailfile/item_source.h"
#include "mime/decoded_view.h"
#include "program/program.h"

namespace tolvar {

// The bytes of the item at `place`, at most `limit` of them (the front of a longer item);
// none when its file cannot be read.
std::optional<std::string> ReadItemBytes(const DosFiles& files, const ItemPlace& place,
                                         int64_t limit);

// The decoded view of `item` when it is a MIME item, its header read as the user's choice
// and the header's bytes say; none for any other item.
std::optional<std::vector<DecodedLine>> DecodedItemLines(std::string_view item,
                                                         CharsetChoice choice);

// The part of the shown item that display line `n` names ("[-- 2: ..."), as the decoded
// view numbered its parts; none for any other line.
std::optional<std::string> PartOfLine(const Program& program, int n);

}  // namespace tolvar
