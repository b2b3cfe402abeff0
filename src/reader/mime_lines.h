// What the reader needs of a MIME item: its bytes, whether it is one, its decoded lines and
// the part a line names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mailfile/item_source.h"
#include "mime/decoded_view.h"
#include "program/program.h"

namespace tolvar {

// The bytes of the item at `place` read on into `bytes` from as many as it holds already, up
// to `limit` in all (the front of a longer item); false when its file cannot be read.
bool ReadItemBytes(const DosFiles& files, const ItemPlace& place, int64_t limit,
                   std::string& bytes);

// How an item's text is read: the charsets by name, the user's choice, and what text that
// declares no charset and is no UTF-8 is read in.
struct ItemCharsets {
  const Charsets& named;
  CharsetChoice choice = CharsetChoice::kAuto;
  TextEncoding undeclared = TextEncoding::kCp437;
};

// The charset choice the items are read with: a page converted to text is UTF-8, as the
// converter writes it, whatever the items' setting.
CharsetChoice ChosenCharset(const State& s);
// What an item that declares no charset and is not UTF-8 is read in.
TextEncoding UndeclaredEncoding(const Program& program);
// The charsets the items of the source are read with now.
ItemCharsets ItemCharsetsOf(const Program& program);

// The decoded view of `item` given to `sink`, when it is a MIME item, its header read as the
// user's choice and the header's bytes say. False for any other item, and when the view was
// not given whole.
bool DecodedItemLines(std::string_view item, const ItemCharsets& charsets,
                      const DecodedLineSink& sink);

// The part of the shown item that display line `n` names ("[-- 2: ..."), as the decoded
// view numbered its parts; none for any other line.
std::optional<std::string> PartOfLine(const Program& program, int n);

}  // namespace tolvar
