// What an item is given when a rewrite writes it: the "." line that ends a copied item of
// poor-format mail or of a series in a News/Mail file, or, in an mbox target, what makes it an
// mbox message (a postmark line, ">From " quoting, an empty line at its end). An mbox message
// written into an mbox keeps its bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file.h"
#include "rewrite/rewrite_text.h"
#include "state/source_type.h"

namespace tolvar {

enum class ItemGoes {
  OwnMailfile,  // the Mailfile rewritten without the items dropped
  MboxTarget,   // a join target that is an mbox
  OtherTarget,  // a join target in News/Mail form (or poor-format mail)
};

struct ItemDressing {
  std::string before;      // written before the item: a postmark line
  bool quoteFrom = false;  // its lines that a reader would take for a postmark get a ">"
  int64_t cutEnd = 0;      // bytes left off its end: the "." line of a News/Mail item
  std::string after;       // written after it: a "." line, or the end of an mbox message
};

// The header lines an mbox target needs of an item that is no mbox message.
struct ItemHead {
  bool postmark = false;  // its first line is a postmark line
  std::string firstEnding;
  std::string from, date;  // its From: and Date: lines, empty when it has none
};

// The dressing of an item of a Mailfile split as `from`, which ends as `end` says and begins
// as `head` says, going where `goes` says; `fallbackDate` is the postmark date of a message
// without a Date: line.
ItemDressing DressingOf(SplitType from, ItemGoes goes, const ItemEnd& end, const ItemHead& head,
                        std::string_view fallbackDate);

// The same, read from the item's bytes [start, end) of `file`; none when they cannot be read.
std::optional<ItemDressing> ReadDressing(File& file, int64_t start, int64_t end, SplitType from,
                                         ItemGoes goes, std::string_view fallbackDate);

// The bytes the item takes where it goes with this dressing; none when it cannot be read.
std::optional<int64_t> DressedSize(File& file, int64_t start, int64_t end,
                                   const ItemDressing& dressing);

}  // namespace tolvar
