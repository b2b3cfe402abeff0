/*
 * Checks how an item's mail header is cut down to a short block of aligned lines with the body
 * right behind it. Most tests go through the fixture, which loads lines into the program state,
 * runs BuildHeaderSummary and reads back the rewritten ItemText together with the counts and Hdr
 * fields left in the state. Source type, ShowHeader and the digest marks steer the result, so a
 * test sets them before it calls Summarise, which leaves them alone. The last tests call the
 * scanner, SummariseHeaders and PlaceSummaryFirst directly, with line numbers that count from 1.
 */
#include "reader/header_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_fixture.h"
#include "support/table_lines.h"

namespace tolvar {
namespace {

using Lines = std::vector<std::string>;
using testing::ProgramFixture;

class HeaderSummaryTest : public ::testing::Test {
 protected:
  // Loads `lines` as the current item and builds its summary; returns the shown lines.
  Lines Summarise(const Lines& lines) {
    s().ItemText = testing::TableOf(lines);
    s().ItemLines = static_cast<int>(lines.size());
    s().LongItem = 0;
    BuildHeaderSummary(*f.program);
    Lines shown = testing::LinesOf(s().ItemText);
    // ShownLines, not the table's own size, decides what is compared: lines beyond it are cut off,
    // and a count that is too high adds empty lines that fail the comparison.
    shown.resize(static_cast<size_t>(s().ShownLines));
    return shown;
  }
  State& s() { return f.program->state; }
  ProgramFixture f;
};

TEST_F(HeaderSummaryTest, HeaderReplacedByFourAlignedLines) {
  Lines shown = Summarise({"From: a@b.example", "To: c@d.example", "Subject: Hello there",
                           "Date: Mon, 1 Jan 2024 10:00", "", "Body line", "", "More"});
  EXPECT_EQ(shown, (Lines{"Date:       Mon, 1 Jan 2024 10:00", "From:       a@b.example",
                          "To:         c@d.example", "Subject: Hello there", "", "Body line", "",
                          "More"}));
  EXPECT_EQ(s().SummaryLines, 4);
  EXPECT_EQ(s().ItemLines, 8);
  EXPECT_EQ(s().HdrFrom, "From:       a@b.example");
  EXPECT_EQ(s().HdrDate, "Date:       Mon, 1 Jan 2024 10:00");
  EXPECT_EQ(s().HdrSubject, "Subject: Hello there");
  // Slots count from 1 in display order: date, sender, recipient.
  EXPECT_EQ(s().HeaderSummary[3], "To:         c@d.example");
}

TEST_F(HeaderSummaryTest, ReplyToMakesFiveLinesAndMissingDateIsNamed) {
  // Four header lines become five, since the missing date gets a line of its own. Values start at
  // column 13, which "Reply-To:" and three spaces already reach; the subject instead keeps a
  // single space after its name.
  Lines shown = Summarise({"From: a", "Reply-To:   r@x", "To: b", "Subject:   s", "", "body", ""});
  EXPECT_EQ(shown, (Lines{"(no Date:)", "From:       a", "To:         b", "Reply-To:   r@x",
                          "Subject: s", "", "body", ""}));
  EXPECT_EQ(s().SummaryLines, 5);
  EXPECT_EQ(s().HdrReplyTo, "Reply-To:   r@x");
}

// Every line of a folded To: and Cc: stays, aligned with the values; a folded Subject: is one
// line again; a line folded after any other field is dropped with it.
TEST_F(HeaderSummaryTest, FoldedRecipientsKeepEveryLineAndAFoldedSubjectIsJoined) {
  // The line holding just a tab follows a folded Subject:, so it counts as an empty continuation
  // and not as the blank line that ends the header. Otherwise the Date: after it would stand
  // behind a blank line.
  Lines shown =
      Summarise({"From: a@b.example", "Received: x", "  by y", "To: one@x.example,",
                 "\ttwo@x.example,", "  three@x.example", "CC: four@x.example,", " five@x.example",
                 "Subject: =?utf-8?q?first?=", " =?utf-8?q?second?=", "\t", "Date: d", "", "Body",
                 "", "More"});
  EXPECT_EQ(shown,
            (Lines{"Date:       d", "From:       a@b.example", "To:         one@x.example,",
                   "            two@x.example,", "            three@x.example",
                   "CC:         four@x.example,", "            five@x.example",
                   "Subject: =?utf-8?q?first?= =?utf-8?q?second?=", "", "Body", "", "More"}));
  EXPECT_EQ(s().SummaryLines, 8);
  EXPECT_EQ(s().ItemHeaderLines, 8);  // all of them are decoded as header lines
  EXPECT_EQ(s().HdrSubject, "Subject: =?utf-8?q?first?= =?utf-8?q?second?=");
  // The slot holds the first line of the folded To: alone; its continuations appear in the shown
  // text.
  EXPECT_EQ(s().HeaderSummary[3], "To:         one@x.example,");
}

TEST_F(HeaderSummaryTest, WithoutASecondBlankLineEveryLineIsShown) {
  const Lines item{"From: a", "To: b", "Subject: c", "", "body"};
  EXPECT_EQ(Summarise(item), item);
  EXPECT_EQ(s().SummaryLines, 0);
  EXPECT_EQ(s().HdrFrom, "From: a");  // the line as found
}

TEST_F(HeaderSummaryTest, ShowHeaderOneShowsEverythingAndReadsNoFields) {
  s().ShowHeader = ShowHeader::All;
  const Lines item{"From: a", "To: b", "Subject: c", "", "body", ""};
  EXPECT_EQ(Summarise(item), item);
  EXPECT_EQ(s().SummaryLines, 0);
  EXPECT_EQ(s().HdrFrom, "");
  EXPECT_EQ(s().HdrSubject, "");
}

TEST_F(HeaderSummaryTest, ADigestPartIsShownWhole) {
  // The mark is looked up under the current item's number, so both have to name item 2. Building
  // the summary then switches ShowHeader to DigestPart itself.
  s().CurrentItem = 2;
  s().ItemCutAtSeparator[2] = 1;
  const Lines item{"From: a", "To: b", "Subject: c", "", "body", ""};
  EXPECT_EQ(Summarise(item), item);
  EXPECT_EQ(s().ShowHeader, ShowHeader::DigestPart);
  EXPECT_EQ(s().SummaryLines, 0);
}

TEST_F(HeaderSummaryTest, TextSourcesAreNotSummarised) {
  s().SetSourceType(SourceType::Html);
  const Lines item{"From: a", "To: b", "Subject: c", "", "body", ""};
  EXPECT_EQ(Summarise(item), item);
  EXPECT_EQ(s().HdrFrom, "");
}

// One header and the summary expected from it. The test adds the same blank line, body line and
// closing blank line to both, so a case lists header lines only.
struct OrderCase {
  const char* name;
  SourceType type;
  Lines header;
  Lines expectedSummary;
};

class SummaryOrder : public HeaderSummaryTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SummaryOrder, PlacesTheLines) {
  const OrderCase& c = GetParam();
  s().SetSourceType(c.type);
  Lines item = c.header;
  item.insert(item.end(), {"", "body", ""});
  Lines shown = Summarise(item);
  Lines expected = c.expectedSummary;
  expected.insert(expected.end(), {"", "body", ""});
  EXPECT_EQ(shown, expected);
}

// The cases also fix what happens to odd input: of two From: lines the later wins, a missing To:
// is left out while a missing date or subject is named, and "from: x" and "To:b" are not taken as
// fields because the case and the space after the colon must match.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SummaryOrder,
    ::testing::Values(
        OrderCase{"NewsgroupsBeforeSender",
                  SourceType::NewsMail,
                  {"Newsgroups: comp.x", "From: a", "Subject: s", "Date: d"},
                  {"Date:       d", "Newsgroups: comp.x", "From:       a", "Subject: s"}},
        OrderCase{"NewsgroupsBeforeRecipientWithoutSender",
                  SourceType::NewsMail,
                  {"Newsgroups: comp.x", "To: b", "Subject: s"},
                  {"(no Date:)", "Newsgroups: comp.x", "To:         b", "Subject: s"}},
        OrderCase{"NewsgroupsNotAHeaderOfFuzzyItems",
                  SourceType::Fuzzy,
                  {"Newsgroups: comp.x", "From: a", "To: b", "Subject: s"},
                  {"(no Date:)", "From:       a", "To:         b", "Subject: s"}},
        OrderCase{"MissingLinesLeaveNoGap",
                  SourceType::NewsMail,
                  {"From: a", "From: again", "Date: d"},
                  {"Date:       d", "From:       again", "(no Subject:)"}},
        OrderCase{"TestedTrimmedAndExactCase",
                  SourceType::NewsMail,
                  {"  Subject: s  ", "from: x", "To:b", "From: a", "To: c"},
                  {"(no Date:)", "From:       a", "To:         c", "Subject: s"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(HeaderSummaryTest, BodyStartsAtTheFirstBlankLineAfterTheLastHeader) {
  Lines shown = Summarise({"From: a", "To: b", "Date: c", "", "Subject: s", "", "body"});
  EXPECT_EQ(shown,
            (Lines{"Date:       c", "From:       a", "To:         b", "Subject: s", "", "body"}));
}

TEST_F(HeaderSummaryTest, ReceivedLinesBelongToTheHeaderOfFuzzyItems) {
  const Lines item{"From: a", "To: b", "Subject: c", "", "Received: x", "", "body"};
  EXPECT_EQ(Summarise(item), (Lines{"(no Date:)", "From:       a", "To:         b", "Subject: c",
                                    "", "Received: x", "", "body"}));
  s().SetSourceType(SourceType::Fuzzy);
  EXPECT_EQ(Summarise(item),
            (Lines{"(no Date:)", "From:       a", "To:         b", "Subject: c", "", "body"}));
}

// The body may start right where the summary ends: the summary is one line longer than
// the header it replaces, and no line is lost.
TEST_F(HeaderSummaryTest, ASummaryLongerThanTheHeaderKeepsEveryBodyLine) {
  Lines shown = Summarise({"Date: d", "From: f", "To: t", "", "body", "", "end"});
  EXPECT_EQ(shown, (Lines{"Date:       d", "From:       f", "To:         t", "(no Subject:)", "",
                          "body", "", "end"}));
  EXPECT_EQ(s().ShownLines, 8);
  // ItemLines still counts the lines loaded, while ShownLines has grown to 8.
  EXPECT_EQ(s().ItemLines, 7);
}

TEST(HeaderScannerTest, CollectsAtMostTwoBlankLinesAfterThreeHeaders) {
  HeaderScanner scanner(true, false);
  for (const char* line : {"", "From: a", "To: b", "", "Subject: c", "  ", "x"}) {
    if (!scanner.Add(line)) break;
  }
  const ItemHeaders& headers = scanner.Headers();
  EXPECT_EQ(headers.blankLines, (std::vector<int>{6}));
  EXPECT_FALSE(headers.Complete());
  EXPECT_FALSE(scanner.Add(""));
  EXPECT_TRUE(scanner.Headers().Complete());
  EXPECT_EQ(scanner.Headers().blankLines, (std::vector<int>{6, 8}));
  EXPECT_EQ(scanner.Headers().lastHeaderLine, 5);
}

TEST(HeaderSummaryLongMode, SlotsHoldTheHeaderLinesThemselves) {
  ItemHeaders headers;
  headers.from = {"From: a", 2, {}};
  headers.date = {"Date:   d", 3, {}};
  headers.to = {"To: b", 4, {}};
  headers.lastHeaderLine = 4;
  headers.blankLines = {5, 7};
  HeaderSummaryResult summary = SummariseHeaders(headers, true);
  EXPECT_EQ(summary.slots[1].text, "Date:   d");
  EXPECT_EQ(summary.slots[1].line, 3);
  EXPECT_EQ(summary.slots[2].line, 2);
  EXPECT_EQ(summary.slots[3].line, 4);
  EXPECT_EQ(summary.slots[4].text, "");  // no subject is made up
  EXPECT_EQ(summary.subject, "");
  // The slot keeps the line as found, while the separate date field is aligned in this mode too.
  EXPECT_EQ(summary.date, "Date:       d");
  EXPECT_EQ(summary.bodyStart, 5);

  // Every continuation is a line of its own, the subject's too.
  headers.to.folded = {{" c", 5, {}}};
  headers.subject = {"Subject: s", 6, {{" t", 7, {}}}};
  summary = SummariseHeaders(headers, true);
  ASSERT_EQ(summary.slots[3].more.size(), 1u);
  EXPECT_EQ(summary.slots[3].more[0].text, " c");
  EXPECT_EQ(summary.slots[3].more[0].line, 5);
  ASSERT_EQ(summary.slots[4].more.size(), 1u);
  EXPECT_EQ(summary.slots[4].more[0].line, 7);

  std::vector<int64_t> positions{0, 1, 50, 40000, 40100, 40200, 40201, 40300};
  int shown = PlaceSummaryFirst(positions, 7, {40000, 50, 40100}, 5);
  EXPECT_EQ(shown, 6);
  EXPECT_EQ(positions, (std::vector<int64_t>{0, 40000, 50, 40100, 40200, 40201, 40300, 0}));
}

}  // namespace
}  // namespace tolvar
