/*
 * Checks how a Maildir file name is taken apart into its unique name and delivery time, how names
 * are ordered by these, and how a name is escaped into a single word and back. Escaping has one
 * spelling for each name, and the last two tests hold both directions to it.
 */
#include "maildir/maildir_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "text/line_words.h"

namespace tolvar {
namespace {

TEST(MaildirNames, TheUniqueNameEndsWhereTheFlagsBegin) {
  for (const auto& [name, unique] : std::vector<std::pair<const char*, const char*>>{
           {"1700000000.M1P2.host", "1700000000.M1P2.host"},
           {"1700000000.M1P2.host:2,S", "1700000000.M1P2.host"},
           {"1700000000.M1P2.host:2,", "1700000000.M1P2.host"},
           {"1700000000.M1P2.host!2,RS", "1700000000.M1P2.host"},
           {"1700000000.M1P2.host;2,FS", "1700000000.M1P2.host"},
           // Only the info part counts: a colon or a "2," elsewhere is part of the name.
           {"1700000000.a:b.host:2,S", "1700000000.a:b.host"},
           {"1700000000.2,x", "1700000000.2,x"},
       })
    EXPECT_EQ(UniqueName(name), unique) << name;
}

TEST(MaildirNames, MessagesAreInTheOrderOfTheirDeliveryTime) {
  std::vector<std::string> names = {
      "1700000010.M1.host:2,S", "999999999.M9.host", "1700000002.M2.host:2,",
      "1700000002.M1.host",     "notime.host",       "01700000003.M1.host:2,RS",
  };
  // Times compare as numbers: 01700000003 would come first as text, but belongs between 1700000002
  // and 1700000010.
  std::sort(names.begin(), names.end(), DeliveredBefore);
  // A time with one digit more is later, whatever its first digits; one without comes first;
  // one time: the unique names tell.
  EXPECT_EQ(names,
            (std::vector<std::string>{"notime.host", "999999999.M9.host", "1700000002.M1.host",
                                      "1700000002.M2.host:2,", "01700000003.M1.host:2,RS",
                                      "1700000010.M1.host:2,S"}));
}

// A leading zero does not make the number octal, and 15 digits are too many to count as a time.
TEST(MaildirNames, TheDeliveryTimeIsTheNumberTheNameBeginsWith) {
  EXPECT_EQ(DeliveryTime("1700000400.M400P4242.host:2,S"), 1700000400);
  EXPECT_EQ(DeliveryTime("01700000003.M1.host"), 1700000003);
  EXPECT_EQ(DeliveryTime("notime.host"), std::nullopt);
  EXPECT_EQ(DeliveryTime("123456789012345.host"), std::nullopt);
}

TEST(MaildirNames, AnEscapedNameIsOneWordThatReadsBackAsItWas) {
  // The length 8 keeps the zero byte and the x after it; without it the string would end at "lf".
  for (const auto& [name, escaped] : std::vector<std::pair<std::string, std::string>>{
           {"1700000000.M1P2.host", "1700000000.M1P2.host"},
           {"a b", "a%20b"},
           {"100%", "100%25"},
           {std::string("cr\r\nlf\0x", 8), "cr%0D%0Alf%00x"},
           {"caf\xC3\xA9", "caf%C3%A9"},
           {"", ""},
       }) {
    EXPECT_EQ(EscapedName(name), escaped);
    EXPECT_EQ(UnescapedName(escaped), name) << escaped;
  }
}

TEST(MaildirNames, TextEscapingWouldNotMakeIsNoName) {
  // %41 is a plain A that needs no escape, and %0d has a lower-case digit where escaping writes
  // %0D.
  for (const char* text : {"a b", "%", "%2", "%zz", "%41", "%0d", "caf\xC3\xA9"})
    EXPECT_EQ(UnescapedName(text), std::nullopt) << text;
}

}  // namespace
}  // namespace tolvar
