// The text of a MIME part as the decoded view shows it: its bytes read in its charset, and
// the one line that names a part shown only by name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/charsets.h"
#include "platform/mime_message.h"
#include "text/text_encoding.h"

namespace tolvar {

// `bytes` in UTF-8, read in the charset named `charset` as `charsets` knows it. A charset
// none knows, or none, gives UTF-8 when the bytes are UTF-8, else `undeclared`; a byte that
// forms no character of the charset becomes U+FFFD.
std::string TextInCharset(std::string_view bytes, std::string_view charset,
                          const Charsets& charsets, TextEncoding undeclared);
// The same, for bytes known to be in `encoding`.
std::string TextInEncoding(std::string_view bytes, TextEncoding encoding);

// "3,512": a count with its thousands grouped.
std::string GroupedCount(uint64_t count);

// "[-- 2: image/gif  dingusfish.gif  3,512 bytes --]": the part's number, type, file name
// (when it has one; a control character in it shown as "?") and decoded size (when given).
std::string PartLine(const MimePart& part, std::optional<uint64_t> size);

}  // namespace tolvar
