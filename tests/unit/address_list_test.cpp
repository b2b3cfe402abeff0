/*
 * Checks how mailbox addresses are taken out of header text, how a field name is split off, and
 * how quoted strings and comments are blanked. The cases are tables of input and expected result,
 * and the input is printed with a failure. Many inputs are malformed on purpose, to fix what is
 * passed over and what is still accepted.
 */
#include "text/address_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvar {
namespace {

using Addresses = std::vector<std::string>;

TEST(MailboxAddresses, TakesTheBareAddressOfEachMailbox) {
  struct Case {
    const char* list;
    Addresses addresses;
  };
  const Case cases[] = {
      // A display name that looks like an address, or holds one, is not one.
      {R"("john@x.org" <john@x.org>)", {"john@x.org"}},
      {R"("zeonnebra <zeonnebra@yahoo.ca>" <zeonnebra@yahoo.ca>)", {"zeonnebra@yahoo.ca"}},
      {R"("Doe, John" <r1@example.org>, r2@example.org)", {"r1@example.org", "r2@example.org"}},
      {R"("Doe \"JD\", John" <jd@example.org>)", {"jd@example.org"}},
      {R"("back\\slash, \"quoted\"" <bs@example.org>, x@y.z)", {"bs@example.org", "x@y.z"}},
      {"john@x.org <john@x.org>", {"john@x.org"}},
      {"Jane Q. Public <jane.public@mail.example.com>", {"jane.public@mail.example.com"}},
      {"=?UTF-8?B?5bGx55Sw5aSq6YOO?= <yamada@example.jp>", {"yamada@example.jp"}},
      // Comments are no address, wherever they stand.
      {"jane@example.org (Jane Doe)", {"jane@example.org"}},
      {"jane@example.org (Jane <other@example.org>)", {"jane@example.org"}},
      {"(a@b.c, d@e.f) real@example.org", {"real@example.org"}},
      {"Pete(A nice \\) chap) <pete(his account)@silly.test(his host)>", {"pete@silly.test"}},
      {"(outer (nested a@b) still) c@d", {"c@d"}},
      // Groups give their members; an empty group gives none.
      {"A Group:Ed Jones <c@a.test>,joe@where.test,John <jdoe@one.test>;",
       {"c@a.test", "joe@where.test", "jdoe@one.test"}},
      {"undisclosed-recipients:;", {}},
      {"undisclosed-recipients:;, after@example.org", {"after@example.org"}},
      {"Team: ; Mary <mary@x.test>", {"mary@x.test"}},
      // Addresses as RFC 5322 allows them, blanks of the old syntax dropped.
      {R"("john q"@example.org)", {R"("john q"@example.org)"}},
      {"root@[192.0.2.1]", {"root@[192.0.2.1]"}},
      {"john . doe @ example . org", {"john.doe@example.org"}},
      {"<@relay.test,@other.test:route@dest.test>", {"route@dest.test"}},
      {"user%host+tag@relay.example", {"user%host+tag@relay.example"}},
      {"\tfolded@example.org\r\n", {"folded@example.org"}},
      // Whatever is no mailbox is passed over.
      {"Mary Smith", {}},
      {"<not an address>, ok@example.org", {"ok@example.org"}},
      {"a@b <c@d>", {"c@d"}},
      {"First <first@x.test> trailing words, second@x.test", {"first@x.test", "second@x.test"}},
      {"double@@x.test, @x.test, x@, x.@y", {}},
      {"", {}},
      // Unclosed pieces end with the text.
      {"Cut Short <cut@example.or", {"cut@example.or"}},
      {R"("unclosed <a@b>)", {}},
      {"(unclosed a@b", {}},
      {"x@[1.2.3", {"x@[1.2.3"}},
      {"trailing@example.org\\", {}},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so one run shows each row that fails.
  for (const Case& c : cases) EXPECT_EQ(MailboxAddresses(c.list), c.addresses) << c.list;
}

TEST(HeaderFieldValue, DropsTheFieldName) {
  struct Case {
    const char* line;
    const char* value;
  };
  // The blanks after the colon belong to the value. A line with no colon, or with nothing before
  // it, comes back whole. A group such as "Team: a@b;" has the same form as a field, so its name
  // is dropped too.
  const Case cases[] = {
      {"From:       Jane <j@x>", "       Jane <j@x>"},
      {"  Reply-To: a@b", " a@b"},
      {"Team: a@b;", " a@b;"},
      {"To:", ""},
      {"no field here", "no field here"},
      {": empty name", ": empty name"},
      {R"("Doe, John" <r1@example.org>)", R"("Doe, John" <r1@example.org>)"},
  };
  for (const Case& c : cases) EXPECT_EQ(HeaderFieldValue(c.line), c.value) << c.line;
}

TEST(WithoutQuotesAndComments, LeavesTheBareText) {
  // Each quoted string or comment leaves one blank, which with the blanks around it makes three
  // between the letters. The escaped quote does not end the string, and neither the nested
  // comment's end nor the escaped parenthesis closes the outer comment.
  EXPECT_EQ(WithoutQuotesAndComments(R"(a "q \" x@y" b (c (d@e) \) f) g)"), "a   b   g");
  // An unclosed quote runs to the end of the text and still leaves its one blank after the one
  // that was there.
  EXPECT_EQ(WithoutQuotesAndComments(R"(open "to the end)"), "open  ");
}

}  // namespace
}  // namespace tolvar
