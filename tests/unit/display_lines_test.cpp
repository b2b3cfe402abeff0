/*
 * Checks how DisplayLines makes the lines on screen from the lines of a file, by cutting them at
 * the width or by letting words flow, and how the replacement list changes them first. Display
 * adds the lines in order and then calls Finish, which stores the rest still carried from the last
 * paragraph; DisplayInParts does the same with long lines handed over in pieces, which must make
 * no difference. Named cases cover the layout rules, and the tests after them the limits: number
 * of lines, memory, columns and the growth that replacements may cause.
 */
#include "reader/display_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/table_lines.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

using Lines = std::vector<std::string>;

// The results of Add and Finish aren't looked at, so a case that passes the capacity would show up
// as missing lines.
Lines Display(const Lines& fileLines, DisplayRules rules, size_t capacity = 1000) {
  DisplayLines display(std::move(rules), capacity);
  for (const std::string& line : fileLines) display.Add(line);
  display.Finish();
  return testing::LinesOf(display.Lines());
}

// The same, a line longer than `partSize` given in parts of that size as the line reader
// gives them (the last part may be empty).
Lines DisplayInParts(const Lines& fileLines, DisplayRules rules, size_t partSize) {
  DisplayLines display(std::move(rules), 100'000);
  for (const std::string& line : fileLines) {
    size_t pos = 0;
    // Each full part is added with true, which says that the line goes on. With parts of 7, a line
    // of 14 characters gives two such parts and then an empty last one, while a line of 6 skips
    // the loop and is added whole.
    for (; line.size() >= partSize && pos + partSize <= line.size(); pos += partSize)
      display.Add(std::string_view(line).substr(pos, partSize), true);
    display.Add(std::string_view(line).substr(pos));
  }
  display.Finish();
  return testing::LinesOf(display.Lines());
}

// Counts bytes, which equals characters for the plain letters it is used on.
size_t Characters(const Lines& lines) {
  size_t count = 0;
  for (const std::string& line : lines) count += line.size();
  return count;
}

DisplayRules Cut(int width) { return {.width = width, .replacements = {}}; }
// With text set, the rules for mail no longer apply: a header line is wrapped like other text and
// a "." alone is a word instead of the end of a paragraph.
DisplayRules Wrap(int width, bool text = false) {
  return {.width = width, .wrap = true, .textSource = text, .replacements = {}};
}

// Test names from the cases' own names.
struct {
  template <class Info>
  std::string operator()(const Info& test) const {
    // GoogleTest builds the test's name from this, so the names must be unique within a table and
    // made of letters and digits, without blanks.
    return test.param.name;
  }
} CaseName;

struct Case {
  const char* name;
  Lines input;
  DisplayRules rules;
  Lines expected;
};

// 44 characters: the words fill exactly 40 up to "eight ", and "nine" is carried.
const std::string kLongLine = "one two three four five six seven eight nine";

class DisplayLinesTable : public ::testing::TestWithParam<Case> {};

TEST_P(DisplayLinesTable, BuildsTheDisplayLines) {
  const Case& c = GetParam();
  EXPECT_EQ(Display(c.input, c.rules), c.expected);
}

// A line feed inside a line sets the text after it aside, and what remains of a cut is put in
// front of that text: 13 letters at width 10 leave "aaa", which joins "bb" to "aaabb". Line breaks
// that lead the text set aside are dropped, and so are carriage returns right after a cut, so
// neither makes an empty line.
INSTANTIATE_TEST_SUITE_P(
    Cutting, DisplayLinesTable,
    ::testing::Values(
        Case{"LongLineInThree",
             {std::string(200, 'x')},
             Cut(80),
             {std::string(80, 'x'), std::string(80, 'x'), std::string(40, 'x')}},
        Case{"EmptyLineKept", {"a", "", "b"}, Cut(80), {"a", "", "b"}},
        Case{"FormFeedRemoved", {"ab\fcd\f"}, Cut(80), {"abcd"}},
        Case{"LineFeedSplits", {"abc\ndef"}, Cut(80), {"abc", "def"}},
        Case{"SingleLineFeedSetAsideDropped", {"abc\n\n"}, Cut(80), {"abc"}},
        Case{"LeadingBreaksOfSetAsideRemoved", {"abc\n\r\nx"}, Cut(80), {"abc", "x"}},
        Case{"LoneLineFeed", {"\n"}, Cut(80), {""}},
        // The rest of a cut joins the text after the line feed.
        Case{"CutRestJoinsSetAside", {"aaaaaaaaaaaaa\nbb"}, Cut(10), {"aaaaaaaaaa", "aaabb"}},
        Case{"CarriageReturnsAfterCutRemoved", {"abcde\r\rfg"}, Cut(5), {"abcde", "fg"}},
        Case{"HeaderLinesAreCutToo",
             {"Subject: " + std::string(20, 's')},
             Cut(20),
             {"Subject: sssssssssss", "sssssssss"}}),
    CaseName);

// A line breaks after a blank, and that blank stays on the line and counts toward the width.
// "Subject: a very long" has exactly 20 characters, but its next blank would be the 21st, so
// "long" moves down. The carried rest is joined to the next line with one blank, unless that line
// begins with a blank already. A word longer than the width is cut.
INSTANTIATE_TEST_SUITE_P(
    Wrapping, DisplayLinesTable,
    ::testing::Values(
        // Two 30-character lines of words flow into one line of at most 40 and the rest.
        Case{"ShortLinesFlowTogether",
             {"alpha beta gamma delta epsilon", "zeta eta theta iota kappa lamb"},
             Wrap(40),
             {"alpha beta gamma delta epsilon zeta eta ", "theta iota kappa lamb"}},
        Case{"RestReflowsWithNextLine",
             {kLongLine, "ten eleven"},
             Wrap(40),
             {"one two three four five six seven eight ", "nine ten eleven"}},
        Case{"EmptyLineEndsParagraph",
             {kLongLine, "", "ten eleven"},
             Wrap(40),
             {"one two three four five six seven eight ", "nine", "", "ten eleven"}},
        Case{"DotEndsParagraph",
             {kLongLine, ".", "ten"},
             Wrap(40),
             {"one two three four five six seven eight ", "nine", ".", "ten"}},
        Case{"DotInTextIsAWord",
             {kLongLine, "."},
             Wrap(40, true),
             {"one two three four five six seven eight ", "nine ."}},
        Case{"CarryStoredAtTheEnd",
             {kLongLine},
             Wrap(40),
             {"one two three four five six seven eight ", "nine"}},
        // The paragraph before a header line kept whole is shown first, in its place.
        Case{"HeaderKeptWholeAfterTheParagraphBeforeIt",
             {kLongLine, "From: " + std::string(50, 'f'), "ten"},
             Wrap(40),
             {"one two three four five six seven eight ", "nine", "From: " + std::string(50, 'f'),
              "ten"}},
        // Every line of the header block stays whole (the screen cuts it) and in order, folded
        // lines included; the body after it flows.
        Case{"HeaderBlockLinesStayWhole",
             {"From alice@example.org Mon Dec  7 10:00:00 2026", "To:  committee@example.org",
              "Message-ID: <1@example.org>", "X-Long: " + std::string(40, 'x'), "  folded on", "",
              "a b", "c d"},
             Wrap(40),
             {"From alice@example.org Mon Dec  7 10:00:00 2026", "To:  committee@example.org",
              "Message-ID: <1@example.org>", "X-Long: " + std::string(40, 'x'), "  folded on", "",
              "a b c d"}},
        Case{"TextBeforeAnyHeaderFlows",
             {"no header here", "so this flows"},
             Wrap(40),
             {"no header here so this flows"}},
        Case{"HeaderWrappedInText",
             {"Subject: a very long subject line here"},
             Wrap(20, true),
             {"Subject: a very ", "long subject line ", "here"}},
        Case{"OverLongWordCut", {"abcdefghijklmnop qr"}, Wrap(10), {"abcdefghij", "klmnop qr"}},
        Case{"BlankOnlyLinesNotStored",
             {"abcdefghij" + std::string(10, ' ') + "x"},
             Wrap(10),
             {"abcdefghij", "x"}},
        Case{"NoBlankAddedBeforeLeadingBlank",
             {"abcdefghijkl", " mn"},
             Wrap(10),
             {"abcdefghij", "kl mn"}},
        Case{"BlankCarryDroppedAtParagraphEnd", {"abcdefghij ", ""}, Wrap(10), {"abcdefghij", ""}}),
    CaseName);

// Only running text under one quote prefix flows together, and each display line of a quoted
// paragraph begins with its prefix.
INSTANTIATE_TEST_SUITE_P(
    WrappingQuotedText, DisplayLinesTable,
    ::testing::Values(Case{"AQuotedParagraphKeepsItsPrefix",
                           {"> > aaa bbb ccc ddd", "> > eee fff"},
                           Wrap(20, true),
                           {"> > aaa bbb ccc ddd ", "> > eee fff"}},
                      Case{"AListUnderAQuotedParagraph",
                           {"> > i'm interested", "> > -  K.K.LIMITED EDITION", "> > -  SPECIAL"},
                           Wrap(30, true),
                           {"> > i'm interested", "> > -  K.K.LIMITED EDITION", "> > -  SPECIAL"}},
                      Case{"OtherPrefixesStayApart",
                           {"> one", "two", ">> three", "> > four", "| five"},
                           Wrap(40, true),
                           {"> one", "two", ">> three four", "| five"}},
                      Case{"AQuotedEmptyLineEndsTheParagraph",
                           {"> a", ">", "> b"},
                           Wrap(40, true),
                           {"> a", ">", "> b"}},
                      Case{"EmptyLinesAfterABrokenQuotedParagraph",
                           {"> aaaa bbbb cccc dddd", "", "", "x"},
                           Wrap(10, true),
                           {"> aaaa ", "> bbbb ", "> cccc ", "> dddd", "", "", "x"}},
                      Case{"ALongQuotedWordIsCutAfterThePrefix",
                           {"> abcdefghijklmnop"},
                           Wrap(10, true),
                           {"> abcdefgh", "> ijklmnop"}},
                      Case{"PatchLinesKeepTheirLines",
                           {"see below", "@@ -1 +1 @@", " old context", "-a", "+b", "thanks"},
                           Wrap(40, true),
                           {"see below", "@@ -1 +1 @@", " old context", "-a", "+b", "thanks"}},
                      Case{"CodeTablesAndSignaturesKeepTheirLines",
                           {"code:", "    a = 1", "    b = 2", "Name   Age", "Ann    31", "Bye",
                            "-- ", "Jane", "ACME"},
                           Wrap(40, true),
                           {"code:", "    a = 1", "    b = 2", "Name   Age", "Ann    31", "Bye",
                            "-- ", "Jane", "ACME"}},
                      Case{"AQuotedBodyAfterTheHeaderBlock",
                           {"From: jane@example.org", "Subject: offer", "", "> > i'm interested",
                            "> > in it", "> > -  K.K.LIMITED EDITION"},
                           Wrap(40),
                           {"From: jane@example.org", "Subject: offer", "",
                            "> > i'm interested in it", "> > -  K.K.LIMITED EDITION"}}),
    CaseName);

TEST(DisplayLinesTest, HeaderLinesStayWholeOnlyWithinTheFirst79Lines) {
  const std::string from = "From: aaaa bbbb cccc";
  Lines input;
  // Each round stores "x" and an empty line, 78 in all, so the header line becomes the 79th and is
  // still kept whole.
  for (int i = 0; i < 39; ++i) input.insert(input.end(), {"x", ""});  // 78 stored lines
  input.push_back(from);
  EXPECT_EQ(Display(input, Wrap(10)).back(), from);

  // One more line in front makes the header line the 80th. It is now wrapped into three pieces,
  // which gives 79 + 3 = 82 lines, and the pieces start at index 79.
  input.insert(input.begin(), "");
  Lines shown = Display(input, Wrap(10));
  ASSERT_EQ(shown.size(), 82u);
  EXPECT_EQ(Lines(shown.begin() + 79, shown.end()), (Lines{"From: ", "aaaa bbbb ", "cccc"}));
}

// Reaching the capacity is no failure: with room for two lines both are stored, and Finish
// succeeds. The line after them is refused and leaves the stored ones intact. When wrapping, a
// lack of room may not show before Finish, so its result has to be checked as well as that of Add.
TEST(DisplayLinesTest, ReportsFullWhenTheCapacityIsPassed) {
  DisplayLines display(Cut(80), 2);
  EXPECT_TRUE(display.Add("a"));
  EXPECT_TRUE(display.Add("b"));
  EXPECT_TRUE(display.Finish());
  EXPECT_FALSE(display.Add("c"));
  EXPECT_TRUE(display.Full());
  EXPECT_EQ(testing::LinesOf(display.Lines()), (Lines{"a", "b"}));

  DisplayLines wrapped(Wrap(10), 1);
  EXPECT_TRUE(wrapped.Add("abcdefghij kl"));
  EXPECT_FALSE(wrapped.Finish());  // the carried rest has no room
}

// The table of display lines is held to the memory it is given as it is to its number of
// lines, a header line kept whole while wrapping included.
TEST(DisplayLinesTest, ReportsFullWhenTheMemoryIsPassed) {
  const std::string line(50, 'm');
  const size_t place = 8;
  // Every entry costs its bytes and 8 more for its place, entry 0 included, though it is empty: 8
  // + 2 * (50 + 8) = 124. A change to what the table stores for a line changes this sum.
  const size_t twoLines = place + 2 * (line.size() + place);  // entry 0 and two lines
  DisplayLines fits(Cut(80), 100, twoLines);
  EXPECT_TRUE(fits.Add(line));
  EXPECT_TRUE(fits.Add(line));
  EXPECT_TRUE(fits.Finish());
  EXPECT_EQ(fits.Lines().MemoryUsed(), twoLines);
  // Even an empty line needs its place of 8 bytes, and the budget is used up exactly.
  EXPECT_FALSE(fits.Add(""));
  EXPECT_EQ(fits.Count(), 2u);

  DisplayLines cut(Cut(40), 100, twoLines - 1);
  EXPECT_FALSE(cut.Add(line + line));  // the second display line has no room

  const std::string header = "Subject: " + std::string(200, 's');
  // The header line has 9 + 200 = 209 bytes, so 16 + 209 = 225 is just enough and one byte less is
  // refused. At a width of 40 it would take several entries if it weren't kept whole.
  DisplayLines kept(Wrap(40), 100, 2 * place + header.size());  // entry 0 and the line
  EXPECT_TRUE(kept.Add(header));
  EXPECT_EQ(kept.Lines()[1], header);
  DisplayLines over(Wrap(40), 100, 2 * place + header.size() - 1);
  EXPECT_FALSE(over.Add(header));
}

// A line of no more bytes than the width, without tabs and feeds, is stored as it is; the
// general way, taken whenever the replacement list is active, shows every such line alike.
TEST(DisplayLinesTest, PlainLinesShowAsTheGeneralWayShowsThem) {
  const std::string utf8Word =
      "Gr\xC3\xBC\xC3\x9F"
      "e";
  // The lengths lie on both sides of the width. utf8Word has 7 bytes but five columns in UTF-8, so
  // with 73 and 74 letters the line has 80 and 81 bytes, yet 78 and 79 columns. The tabs, feeds
  // and control bytes are there because a shortcut could easily treat them differently.
  const Lines lines = {"From: a@example.org",
                       "To: b",
                       "",
                       "",
                       std::string(80, 'w'),
                       std::string(81, 'w'),
                       std::string(79, 'w') + "\t",
                       "\t" + std::string(76, 'w'),
                       "cr\rin the middle",
                       "vertical\vtab",
                       "feed\fgone",
                       "\x01\x7F\x84\xFF bytes",
                       utf8Word + std::string(73, 'u'),
                       utf8Word + std::string(74, 'u'),
                       std::string(26, 'w') + "\xE6\x97\xA5\xCC\x81" + std::string(48, 'w'),
                       "seven77",
                       "eight888",
                       "."};
  for (TextEncoding encoding : {TextEncoding::kCp437, TextEncoding::kUtf8}) {
    DisplayRules plain = Cut(80);
    plain.encoding = encoding;
    DisplayRules general = plain;
    // The text to find occurs in none of the lines, so this pair changes nothing and serves just
    // to make the list active.
    general.replacements = {{"\x02never", "x"}};
    DisplayLines fast(plain, 100), slow(general, 100);
    for (const std::string& line : lines) {
      fast.Add(line);
      slow.Add(line);
    }
    EXPECT_EQ(testing::LinesOf(fast.Lines()), testing::LinesOf(slow.Lines()))
        << static_cast<int>(encoding.kind());
    // The two header lines count; the empty line after them ends the block.
    EXPECT_EQ(fast.HeaderLines(), 2u);
    EXPECT_EQ(fast.HeaderLines(), slow.HeaderLines());
  }
}

// The lines are long enough that going over the whole rest again for each display line would take
// far too long. The counts follow from the lengths: 10,000,000 letters make 125,000 lines of 80 or
// 250,000 of 40.
TEST(DisplayLinesTest, AHugeLineIsCutInOnePass) {
  const std::string huge(10'000'000, 'z');
  DisplayLines cut(Cut(80), 1'000'000);
  EXPECT_TRUE(cut.Add(huge));
  EXPECT_EQ(cut.Count(), 125'000u);
  EXPECT_EQ(cut.Lines().back(), std::string(80, 'z'));

  DisplayLines wrapped(Wrap(40), 1'000'000);
  EXPECT_TRUE(wrapped.Add(huge));
  // The count is complete only after Finish, because wrapping holds back the last rest in case
  // another line joins it.
  EXPECT_TRUE(wrapped.Finish());
  EXPECT_EQ(wrapped.Count(), 250'000u);

  std::string words;
  // Each word takes 5 bytes with its blank, so 8 of them fill 40 columns exactly and a million
  // words give 125,000 lines.
  for (int i = 0; i < 1'000'000; ++i) words += "word ";
  DisplayLines flowed(Wrap(40), 1'000'000);
  EXPECT_TRUE(flowed.Add(words));
  EXPECT_TRUE(flowed.Finish());
  EXPECT_EQ(flowed.Count(), 125'000u);
  EXPECT_EQ(flowed.Lines()[1], "word word word word word word word word ");

  std::string feeds;
  // The cut letters alone make 1,000,000 / 80 = 12,500 lines, so a higher count shows that the
  // text after the line feed was split too.
  for (int i = 0; i < 1'000'000; ++i) feeds += "ab\n";
  DisplayLines split(Cut(80), 2'000'000);
  EXPECT_TRUE(split.Add(std::string(1'000'000, 'c') + "\n" + feeds));
  EXPECT_GT(split.Count(), 12'500u);
}

// The result for the whole line is the measure, so the test needs no expected text of its own.
// Decisions that look at a complete line, such as whether it is a header line, quoted, part of a
// table or a lone ".", must come out the same when the line arrives piece by piece.
TEST(DisplayLinesTest, ALineInPartsShowsAsItWouldWhole) {
  std::string words;
  // Every seventh word is followed by two blanks, the others by one.
  for (int i = 0; i < 300; ++i) words += "word" + std::to_string(i) + (i % 7 ? " " : "  ");
  // Quoted lines whose double blanks fall at every place of a part and of a display line.
  Lines doubleBlanks;
  for (size_t shift = 0; shift < 7; ++shift) {
    // One more "y" for each line moves the double blanks by a column, so they meet the ends of
    // parts and of display lines at different places.
    doubleBlanks.push_back("> " + std::string(shift + 1, 'y') + " ");
    for (int i = 0; i < 80; ++i) doubleBlanks.back() += "ab  ";
  }
  const std::vector<std::pair<Lines, DisplayRules>> cases = {
      {{std::string(1000, 'x'), "", words, std::string(999, 'y')}, Cut(80)},
      {{words, words, "", words, "."}, Wrap(40)},
      {{"From: " + words, words}, Wrap(40)},
      {{"> " + words, "> " + words, ">", "> > " + words, "|" + words}, Wrap(40, true)},
      {{"> " + words.substr(0, 400), "> > " + words.substr(0, 400)}, Wrap(6, true)},
      {doubleBlanks, Wrap(6, true)},
      // A table's gap far into its first line keeps the next line apart.
      {{std::string(200, 'w') + "   gap", "next"}, Wrap(40, true)},
      {{kLongLine, std::string(500, 'z') + " " + words}, Wrap(33, true)},
      // Form feeds go: what is left is an empty line or a "." line, ending the paragraph.
      {{kLongLine, std::string(500, '\f'), "ten", std::string(400, '\f') + ".", "eleven"},
       Wrap(40)},
  };
  for (const auto& [lines, rules] : cases) {
    const Lines whole = Display(lines, rules);
    // A part of 7 is shorter than many words. With parts of 1000 the line of 1000 letters is given
    // as one full part and an empty one, while the line of 999 isn't divided at all.
    for (size_t partSize : {7, 40, 128, 1000}) {
      EXPECT_EQ(DisplayInParts(lines, rules, partSize), whole)
          << lines.front().substr(0, 20) << " parts of " << partSize;
    }
  }
}

// The width counts the columns the text takes on screen, and a line in parts cut inside a
// character shows that character whole.
TEST(DisplayLinesTest, TheWidthCountsColumnsNotBytes) {
  auto utf8 = [](DisplayRules rules) {
    rules.encoding = TextEncoding::kUtf8;
    return rules;
  };
  const std::string umlauts = "\xC3\xBC\xC3\xB6\xC3\xA4";  // three columns, six bytes
  const std::string wide = "\xE6\x97\xA5";                 // two columns
  // Tab stops lie 8 columns apart: in "ab\tcd ef gh" the tab reaches column 8 and "cd " column 11,
  // so "ef " no longer fits into 12. A tab whose stop lies past the width ends at the width. A
  // wide character that has just one column left moves to the next line, which leaves the first
  // one a column short.
  const std::vector<Case> cases = {
      {"Utf8CutAtTheWidth",
       {umlauts + umlauts},
       utf8(Cut(4)),
       {umlauts + "\xC3\xBC", "\xC3\xB6\xC3\xA4"}},
      {"AWideCharacterGoesToTheNextLine", {"abc" + wide + "d"}, utf8(Cut(4)), {"abc", wide + "d"}},
      {"TabsReachTheNextStop", {"a\tb\tcd"}, Cut(10), {"a\tb\t", "cd"}},
      {"ATabAtTheWidthBeginsTheNextLine", {"1234567890\tx"}, Cut(10), {"1234567890", "\tx"}},
      {"ATabFillsTheLineToTheWidth", {"abc\tdef"}, Cut(6), {"abc\t", "def"}},
      {"TabsMeasuredWhenWrapping", {"ab\tcd ef gh"}, Wrap(12), {"ab\tcd ", "ef gh"}},
      {"Utf8WordsWrapByColumns",
       {umlauts + " " + umlauts + " " + umlauts},
       utf8(Wrap(8)),
       {umlauts + " " + umlauts + " ", umlauts}},
      // A combining mark stays with the character before it, wherever a part ends.
      {"AMarkStaysWithItsCharacter",
       {"abcdef.\xDF\xB2x"},
       utf8(Wrap(1)),
       {"a", "b", "c", "d", "e", "f", ".\xDF\xB2", "x"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Display(c.input, c.rules), c.expected) << c.name;
    // Parts of one or two bytes end inside the characters of several bytes, so the pieces must be
    // held until the character is complete.
    for (size_t partSize : {1, 2, 3, 5, 8})
      EXPECT_EQ(DisplayInParts(c.input, c.rules, partSize), c.expected) << c.name << partSize;
  }
}

// A list that keeps doubling a letter is held to what it may add to one file line.
TEST(DisplayLinesTest, TheReplacementListLengthensALineByABoundedAmount) {
  DisplayRules rules = Cut(80);
  // Unlimited, 40 doublings would turn one letter into 2 to the power of 40.
  for (int i = 0; i < 40; ++i) rules.replacements.push_back({"e", "ee"});
  const size_t room = kReplacementRoomLines * 80;
  const Lines shown = Display({std::string(80, 'e'), "xex", ""}, rules, 100'000);
  const size_t firstLines = (80 + room) / 80;
  // The first line and its room fill whole display lines, since both are multiples of 80. The
  // second has 3 + room characters, and adding 79 before the division rounds its count up. The
  // last 1 is the empty line.
  ASSERT_EQ(shown.size(), firstLines + (3 + room + 79) / 80 + 1);
  EXPECT_EQ(Characters(shown), 80 + room + 3 + room);
  EXPECT_EQ(shown[firstLines - 1], std::string(80, 'e'));
  // The second file line begins a display line of its own and gets the full room again, so the
  // bound holds for each file line and isn't used up by the one before.
  EXPECT_EQ(shown[firstLines], "x" + std::string(79, 'e'));
  EXPECT_EQ(shown.back(), "");

  // The room is for the whole file line, however many parts it comes in.
  DisplayRules doubling = Cut(10);
  // Fully doubled, the 300 letters would become 600. The sum below allows the room once, not once
  // for each of the three parts.
  doubling.replacements = {{"e", "ee"}};
  const Lines parts = DisplayInParts({std::string(300, 'e')}, doubling, 100);
  EXPECT_EQ(Characters(parts), 300 + kReplacementRoomLines * 10);
}

// The configured list holds 8-character texts with index 0 unused.
std::vector<Replacement> Pairs(const Lines& fromTo) {
  Lines from{""}, to{""};
  // The texts are taken two at a time, what to find and what to put in its place; a last one
  // without a partner is ignored.
  for (size_t i = 0; i + 1 < fromTo.size(); i += 2) {
    from.push_back(FixedField(fromTo[i], 8));
    to.push_back(FixedField(fromTo[i + 1], 8));
  }
  // The padding added here has to be taken off again by UsableReplacements, or "teh" would match
  // only with five blanks after it. The count leaves out the unused entry 0.
  return UsableReplacements(from, to, static_cast<int>(from.size()) - 1);
}

struct ReplaceCase {
  const char* name;
  Lines pairs;
  std::string line;
  std::string expected;
};

class ReplacementTable : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplacementTable, Replaces) {
  const ReplaceCase& c = GetParam();
  EXPECT_EQ(ApplyReplacements(c.line, Pairs(c.pairs), 1000), c.expected);
}

// The pairs work one after the other on the whole line, so with a to b and b to c the text "ab"
// becomes "bb" and then "cc". Within one pair the search goes on behind the inserted text;
// otherwise a to "aa" would never end. A blank text to find is passed over, and a blank
// replacement deletes what was found.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ReplacementTable,
    ::testing::Values(
        ReplaceCase{"CodeByTwoLetters", {"\x84", "ae"}, "B\x84r \x84", "Baer ae"},
        ReplaceCase{"SeveralCharacters", {"teh", "the"}, "teh cat, teh hat", "the cat, the hat"},
        ReplaceCase{"SearchGoesOnAfterInsertedText", {"a", "aa"}, "aXa", "aaXaa"},
        ReplaceCase{"PairsInOrder", {"a", "b", "b", "c"}, "ab", "cc"},
        ReplaceCase{"BlankFromTextSkipped", {" ", "_", "x", "y"}, "x x", "y y"},
        ReplaceCase{"BlankToTextDeletes", {"-", " "}, "a-b", "ab"},
        ReplaceCase{"NothingFound", {"q", "r"}, "abc", "abc"}),
    CaseName);

// The limit holds after every pair and not just at the end. In the second case "ab" grows to
// "aaaab" and is cut to "aaa", so the pair for "b" finds nothing. This also keeps the 40 doublings
// from ever building a huge text.
TEST(ReplacementTest, TheResultIsCutToTheLengthGiven) {
  EXPECT_EQ(ApplyReplacements("a a", Pairs({"a", "aaaa"}), 5), "aaaa ");
  EXPECT_EQ(ApplyReplacements("ab", Pairs({"a", "aaaa", "b", "c"}), 3), "aaa");
  std::vector<Replacement> doubling(40, Replacement{"e", "ee"});
  EXPECT_EQ(ApplyReplacements("e", doubling, 1000), std::string(1000, 'e'));
}

TEST(ReplacementTest, UsesOnlyTheEntriesTheListHolds) {
  Lines from{"", "a       ", "b       "};
  Lines to{"", "1       "};
  // The count of 5 claims more than the lists hold. Index 2 has a text to find but no replacement,
  // so index 1 is the one complete pair, and it comes back without its padding.
  std::vector<Replacement> pairs = UsableReplacements(from, to, 5);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].from, "a");
  EXPECT_EQ(pairs[0].to, "1");
  EXPECT_TRUE(UsableReplacements({}, {}, 3).empty());
}

// Replacements are made before the line is split at line feeds, so one that the list inserts
// breaks the line like one from the file. The configuration can set such a pair with the code (10.
TEST(ReplacementTest, ALineFeedInsertedByTheListSplitsTheLine) {
  DisplayRules rules = Cut(80);
  rules.replacements = Pairs({"|", "\n"});
  EXPECT_EQ(Display({"left|right", ""}, rules), (Lines{"left", "right", ""}));
}

}  // namespace
}  // namespace tolvar
