// The header fields the item list shows, as the viewer would show them: the index keeps the
// front of each field's bytes, which may cut an encoded word short, so the item's own header
// lines are read where the index's bytes need decoding.
#pragma once

#include <string>
#include <string_view>

#include "mailfile/item_source.h"
#include "program/program.h"

namespace tolvar {

enum class ListedField { kSender, kRecipient, kSubject };

// Where item `item` (1..ItemCount) lies: in the Mailfile, or a series member's file (a
// Maildir's message renamed since it was listed found by its unique name).
ItemPlace ListedItemPlace(const Program& program, int item);

// The characters of `field` of item `item`, whose index holds `indexed` (the field's bytes,
// as far as the index keeps them): the item's header line of that field, when its value
// begins with those bytes, else `indexed` alone; encoded words decoded in their charsets, the
// rest read in the item's (declared, else UTF-8 when the text is, else CP437 or the charset
// setting's), or as the user's charset choice says.
std::u32string ListedFieldChars(const Program& program, int item, ListedField field,
                                std::string_view indexed);

}  // namespace tolvar
