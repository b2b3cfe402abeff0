/*
 * Checks SafeFileName against a shared table of cases and against a NUL byte.
 */
#include "text/safe_file_name.h"

#include <gtest/gtest.h>

#include "support/safe_name_cases.h"

namespace tolvar {
namespace {

using testing::kSafeNameFallback;

TEST(SafeFileName, NamesFromOutsideInputStayInTheDirectoryAndPrintHarmlessly) {
  for (const testing::SafeNameCase& c : testing::SafeNameCases()) {
    EXPECT_EQ(SafeFileName(c.given, kSafeNameFallback), c.safe) << c.given;
  }
}

TEST(SafeFileName, ANulByteIsReplacedAsTheOtherControls) {
  // Without the length 3 the string would end at the NUL, as "a".
  EXPECT_EQ(SafeFileName(std::string("a\0b", 3), kSafeNameFallback), "a_b");
}

}  // namespace
}  // namespace tolvar
