// The names of a Maildir's message files: the unique part that stays when another program
// renames a message for its flags, and the order of delivery. Pure text rules.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvar {

// The file name up to its info part (":2,FLAGS", or "!2," / ";2," on systems that cannot put
// ":" in a name); the whole name when it has none, as a message in new/ has.
std::string_view UniqueName(std::string_view fileName);

// Delivery order of two file names: the number a name begins with (the delivery time, a name
// without one counting as 0), then the unique names, then the whole names.
bool DeliveredBefore(std::string_view a, std::string_view b);

// The delivery time the name begins with, in seconds since 1970; none without one.
std::optional<int64_t> DeliveryTime(std::string_view fileName);

}  // namespace tolvar
