// The search for the next byte of two kinds, against a plain look at every byte.
#include "platform/byte_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvar {
namespace {

// Where the text holds either byte, from a look at each.
std::vector<size_t> Places(const std::string& text, char first, char second) {
  std::vector<size_t> places;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == first || text[i] == second) places.push_back(i);
  return places;
}

TEST(ByteSearch, FindsEveryByteOfTheTwoKindsInBlocksAndTheirEnds) {
  for (const size_t size : {0, 1, 63, 64, 65, 127, 128, 300}) {
    std::string text(size, 'x');
    for (size_t i = 3; i < size; i += 7) text[i] = '=';
    for (size_t i = 5; i < size; i += 29) text[i] = '\n';
    if (size > 0) text.back() = '\n';
    std::vector<size_t> found;
    ByteSearch search(text, '=', '\n');
    for (size_t pos = search.Next(0); pos < text.size(); pos = search.Next(pos + 1))
      found.push_back(pos);
    EXPECT_EQ(found, Places(text, '=', '\n')) << size;
  }
}

TEST(ByteSearch, GoesOnFromAPlaceBlocksAheadAndEndsWithTheText) {
  std::string text(400, 'x');
  text[10] = '\n';
  text[250] = '\n';
  ByteSearch search(text, '\n', '\n');
  EXPECT_EQ(search.Next(0), 10u);
  EXPECT_EQ(search.Next(200), 250u);
  EXPECT_EQ(search.Next(251), text.size());
  EXPECT_EQ(search.Next(text.size()), text.size());
}

}  // namespace
}  // namespace tolvar
