/*
 * Checks the "From " lines that separate messages in a mail file: recognising one, building one
 * from a message's header, and quoting body lines that could be taken for one. Recognition is
 * strict and wants a sender, a date, a time and a year, while quoting goes by the first five
 * characters alone. FromQuoter applies that quoting to a stream of pieces and must be finished
 * after the last one.
 */
#include "mailfile/postmark.h"

#include <gtest/gtest.h>

namespace tolvar {
namespace {

TEST(Postmark, LinesThatBeginAMessage) {
  struct Case {
    const char* line;
    bool postmark;
  };
  // The sender may be a plain word, a dash or a quoted name with a blank in it, and a zone may
  // stand before the year. Prose such as "From 10:30 on we met" fails although it holds a time.
  const Case cases[] = {
      {"From sender@example.org Mon Jan  1 00:00:00 2024", true},
      {"From sender@example.org Mon Jan 1 00:00 2024", true},
      {"From MAILER-DAEMON Fri Jul  8 12:08:34 2011", true},
      {"From - Sat, 01 Jan 2024 10:00:00 +0000", true},
      {"From a@b  Tue Mar 3 12:00:00 +0100 2026", true},
      {"From 0123456789abcdef Mon Sep 17 00:00:00 2001", true},
      {"From \"john smith\"@example.org Mon Jan  1 00:00:00 2024", true},
      {"From the start, I thought so.", false},
      {"From: sender@example.org", false},
      {">From sender@example.org Mon Jan  1 00:00:00 2024", false},
      {"From sender@example.org", false},
      {"From sender@example.org Mon Jan  1 2024", false},      // no time
      {"From sender@example.org Mon Jan  1 00:00:00", false},  // no year
      {"From 10:30 on we met", false},
      {"from sender@example.org Mon Jan  1 00:00:00 2024", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPostmarkLine(c.line), c.postmark) << c.line;
}

// The blank after "From" decides, so "Fromage" and "From:" stay as they are. A line that already
// starts with ">" gets no second mark.
TEST(Postmark, LinesThatNeedAQuote) {
  EXPECT_TRUE(NeedsFromQuote("From here"));
  EXPECT_TRUE(NeedsFromQuote("From "));
  EXPECT_FALSE(NeedsFromQuote(">From here"));
  EXPECT_FALSE(NeedsFromQuote("Fromage"));
  EXPECT_FALSE(NeedsFromQuote(" From here"));
  EXPECT_FALSE(NeedsFromQuote("From:"));
}

TEST(Postmark, AMessageWithoutOneGetsOneFromItsHeader) {
  struct Case {
    const char* from;
    const char* date;
    const char* postmark;
  };
  // The clock time is taken as written, without applying the zone: 08:12:31 -0500 stays 08:12:31.
  // A missing weekday is worked out, missing seconds become 00 and year 96 becomes 1996. A date
  // that cannot be read gives way to the fallback passed as third argument, and a blank inside an
  // address is dropped.
  const Case cases[] = {
      {"From: Ann Example <ann@example.org>", "Date: Tue, 15 Nov 1994 08:12:31 -0500",
       "From ann@example.org Tue Nov 15 08:12:31 1994"},
      {"From: ann@example.org (Ann)", "Date: 1 Mar 2026 09:05 +0000",
       "From ann@example.org Sun Mar  1 09:05:00 2026"},
      {"FROM: bob@example.net", "date: Thu, 29 Feb 96 23:59:59 GMT",
       "From bob@example.net Thu Feb 29 23:59:59 1996"},
      {"", "Date: soon", "From MAILER-DAEMON Thu Jan  1 00:00:00 1970"},
      {"From: <a b@c>", "", "From ab@c Thu Jan  1 00:00:00 1970"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PostmarkFor(c.from, c.date, "Thu Jan  1 00:00:00 1970"), c.postmark) << c.from;
  EXPECT_TRUE(IsPostmarkLine(PostmarkFor("From: a@b", "", PostmarkDate(2027, 1, 1, 3, 0, 0))));
  EXPECT_EQ(PostmarkDate(2027, 1, 1, 3, 4, 5), "Fri Jan  1 03:04:05 2027");
  EXPECT_EQ(PostmarkDate(2000, 2, 29, 0, 0, 0), "Tue Feb 29 00:00:00 2000");
  // The seconds since 1970 are shown in UTC, whatever zone the machine is set to.
  EXPECT_EQ(PostmarkDateAt(1700000400), "Tue Nov 14 22:20:00 2023");
  EXPECT_EQ(PostmarkFor("From: a@b", "", ""), "From a@b Thu Jan  1 00:00:00 1970");
}

// The quoting is the same however the bytes are cut: a line's start may lie in two pieces.
TEST(Postmark, QuotingDoesNotDependOnWhereTheBytesAreCut) {
  // Only a line feed starts a new line here: the "From" after the lone carriage return stays
  // unquoted. The text ends in "Fro", a start that could still have become "From ".
  const std::string text =
      "From a@b Mon Jan  1 00:00:00 2024\r\nbody\r\n>From x\r\nFromage\r\n\r\nFrom \rFrom"
      "\n>>>>From y\n> From z\nFro";
  const std::string quoted =
      ">From a@b Mon Jan  1 00:00:00 2024\r\nbody\r\n>From x\r\nFromage\r\n\r\n>From \rFrom"
      "\n>>>>From y\n> From z\nFro";
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    // Both cuts may fall together or at an end, so empty pieces are fed too.
    for (size_t second = cut; second <= text.size(); second += 7) {
      FromQuoter quoter;
      std::string out;
      quoter.Feed(std::string_view(text).substr(0, cut), out);
      quoter.Feed(std::string_view(text).substr(cut, second - cut), out);
      quoter.Feed(std::string_view(text).substr(second), out);
      quoter.Finish(out);
      ASSERT_EQ(out, quoted) << "cut at " << cut << " and " << second;
    }
  }
}

}  // namespace
}  // namespace tolvar
