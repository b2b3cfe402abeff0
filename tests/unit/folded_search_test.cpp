// The byte search that ignores letter case, held to a plain search of the bytes folded.
#include "platform/folded_search.h"

#include <gtest/gtest.h>

#include <string>

#include "text/basic_text.h"

namespace tolvar {
namespace {

TEST(FoldedBytes, FindsTheFirstPlaceInEitherCase) {
  struct Case {
    std::string wanted, bytes;
    size_t at;
  };
  const std::string far(100, 'x');
  const Case cases[] = {
      {"ext4", "an EXT4 volume", 3},
      {"EXT4", far + "eXt4", 100},               // beyond the vector steps
      {"ext4", far + "ext", std::string::npos},  // cut at the end
      {"a[", "A{ a[", 3},                        // '[' and '{' differ by the case bit
      {"4",
       "\x14"
       "4",
       1},                              // a digit is no letter
      {"gr\xC3\xBC", "GR\xC3\xBC", 0},  // ASCII letters fold, the others stand
      {"gr\xC3\xBC", "GR\xC3\x9C", std::string::npos},
      {"x", "", std::string::npos},
      {"", "abc", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FoldedBytes(c.wanted).In(c.bytes), c.at) << c.wanted;
}

// Every length and place against the search of the small-letter copy.
TEST(FoldedBytes, AgreesWithASearchOfTheFoldedBytes) {
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes += static_cast<char>("aBcD4 \n\xE4"[i * 7 % 8]);
  for (size_t length = 1; length <= 40; ++length) {
    for (size_t at = 0; at + length <= bytes.size(); at += 13) {
      const std::string wanted = bytes.substr(at, length);
      EXPECT_EQ(FoldedBytes(ToUpper(wanted)).In(bytes), ToLower(bytes).find(ToLower(wanted)));
    }
  }
}

TEST(FoldedChar, GivesTheSmallLetterOfACapital) {
  const std::u32string capitals = U"AZ\u00C4\u00DE\u0100\u0139\u0178\u0179\u0391\u0410\u0401";
  const std::u32string small = U"az\u00E4\u00FE\u0101\u013A\u00FF\u017A\u03B1\u0430\u0451";
  EXPECT_EQ(FoldedChars(capitals), small);
  EXPECT_EQ(FoldedChars(small), small);
  EXPECT_EQ(FoldedChars(U"\u00D7\u00DF\u0131"), U"\u00D7\u00DF\u0131");  // no capitals
}

}  // namespace
}  // namespace tolvar
