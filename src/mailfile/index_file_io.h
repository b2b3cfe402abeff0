// Reading index files in blocks rather than line by line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/file.h"

namespace tolvar {

// Up to `size` bytes from `offset`, fewer only where the file ends; none on a read error.
std::optional<std::string> ReadBytes(File& file, int64_t offset, size_t size);

}  // namespace tolvar
