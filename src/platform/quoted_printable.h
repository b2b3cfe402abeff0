// Quoted-printable text (RFC 2045) decoded, in one pass over its lines.
#pragma once

#include <string>
#include <string_view>

namespace tolvar {

// `encoded` with "=XX" made the byte it names (hex digits of either case), a line that ends
// in "=" joined to the next (a soft line break), and the blanks that end a line left out
// (added on the way). Line ends stay as they stand; an "=" that starts neither is kept as it
// is. The decoded text is never longer than the encoded one.
std::string DecodeQuotedPrintable(std::string_view encoded);

}  // namespace tolvar
