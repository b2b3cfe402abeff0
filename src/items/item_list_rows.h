// What the item list's rows show, as pure text rules: the column headings, an item's row
// made of its two index record lines, the marks over the line count, and the key line.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "reader/listed_headers.h"
#include "state/state_codes.h"

namespace tolvar {

// The 80-character heading above the item rows (its arrows pointing down) or below them
// (pointing up); the sender column is headed "From:" when the list shows senders, else "To:".
std::string ItemListHeading(bool above, bool showsFrom);

// The characters a header field shows, given the bytes its record holds (ListedFieldChars).
using FieldDecoder = std::function<std::u32string(ListedField field, std::string_view indexed)>;

// An item's 80-column row from its record lines A and B (as the index holds them): number,
// date, sender or recipient, subject and line count. With `decoded`, a field whose bytes hold
// an encoded word or text above 127 shows what it gives, cut to the field's columns as the
// screen shows them, and the row is UTF-8.
std::string ItemRowText(std::string_view lineA, std::string_view lineB, bool showsFrom,
                        const FieldDecoder& decoded = {});

// The mark printed over the line count (columns 75-80); empty for an unmarked item.
std::string_view MarkOnList(ItemMark mark);
inline constexpr int kMarkColumn = 75;

// DEL sets and clears the delete mark, Ins the keep mark, F1 the replied mark (`keyMark`);
// a key leaves any other mark as it is.
ItemMark ToggledMark(ItemMark mark, ItemMark keyMark);

// The key line of a step of the cycle SPACE goes through (0 to 3): the scroll keys, the
// toggles, the flush keys, the extract keys.
inline constexpr int kKeyLineSteps = 4;
std::string_view KeyLineText(int step);

// The item ENTER opens: the typed number within 1..count, or the highlighted item when
// nothing is typed.
int ChosenItem(std::string_view typed, int highlighted, int count);

}  // namespace tolvar
