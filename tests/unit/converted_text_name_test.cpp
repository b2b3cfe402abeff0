/*
 * Checks that a text name has at most eight characters, optionally followed by a dot and up to
 * three more.
 */
#include <gtest/gtest.h>

#include "reader/converted_text.h"

namespace tolvar {
namespace {

// Path separators, drive letters, wildcards, the names "." and ".." and the empty name are
// refused.
TEST(ConvertedTextName, TakesPlainDosNamesOnly) {
  struct Case {
    const char* name;
    bool valid;
  };
  for (const Case& c :
       {Case{"PAGE.TXT", true}, Case{"12345678.123", true}, Case{"NOTES", true},
        Case{"12345678", true}, Case{"a.b", true}, Case{"123456789", false},
        Case{"123456789.TX", false}, Case{"PAGE.TEXT", false}, Case{"DIR\\PAGE.TXT", false},
        Case{"C:PAGE.TXT", false}, Case{"../PAGE", false}, Case{"*.TXT", false},
        Case{"PAGE?.TXT", false}, Case{".", false}, Case{"..", false}, Case{"", false}})
    EXPECT_EQ(IsValidTextName(c.name), c.valid) << c.name;
}

}  // namespace
}  // namespace tolvar
