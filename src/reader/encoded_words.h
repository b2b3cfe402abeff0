// Header lines as the screen shows them: MIME encoded words decoded.
#pragma once

#include <string>
#include <string_view>

#include "platform/charsets.h"
#include "text/text_encoding.h"

namespace tolvar {

// The characters of a header line: each encoded word ("=?utf-8?q?Gr=C3=BC=C3=9Fe?=",
// "=?iso-8859-1?b?...?=") decoded in its own charset, blanks between two encoded words
// dropped, and the rest read in `encoding`. An encoded word in a charset `charsets` does
// not know, or a malformed one, stays as it stands. The line's bytes are not changed.
std::u32string DecodeHeaderLine(std::string_view line, TextEncoding encoding,
                                const Charsets& charsets);

}  // namespace tolvar
