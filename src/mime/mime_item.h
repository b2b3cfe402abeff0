// Which items are MIME items, shown decoded unless the user asks for the raw view.
#pragma once

#include <string_view>

namespace tolvar {

// The header block of an item (its lines, each ended by a line feed, CR LF or a lone CR)
// makes it a MIME item: a Content-Transfer-Encoding other than 7bit, 8bit or binary, a
// multipart Content-Type, or any Content-Type other than text/plain.
bool IsMimeItem(std::string_view headerBlock);

// The header block the item's bytes begin with: every line up to its first empty one (that
// one excluded). A mailbox's "From " line is part of it.
std::string_view HeaderBlockOf(std::string_view item);

}  // namespace tolvar
