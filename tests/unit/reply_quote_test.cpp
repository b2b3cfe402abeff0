/*
 * Checks how marked lines are quoted for a reply: "> " goes before each output line, running text
 * is joined and wrapped to a length, and structured text keeps its lines. ReplyQuotation takes the
 * lines one by one through Add, holds back the unfinished end of a paragraph and hands complete
 * lines to a sink. Finish sends what is still held, so it must follow the last Add. A sink that
 * returns false ends the quotation.
 */
#include "output/reply_quote.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace tolvar {
namespace {

using Lines = std::vector<std::string>;

// At length 10 this word is cut into pieces of 10, 10 and 5 letters.
const std::string kWord25 = "abcdefghijklmnopqrstuvwxy";

// The quoted lines of a whole region, as the reply's append hands them on.
Lines QuoteReplyLines(const Lines& lines, int length) {
  Lines quoted;
  ReplyQuotation quotation(length, [&quoted](std::string_view line) {
    // The view is copied into a string of its own, so the collected lines do not depend on the
    // quotation's buffer.
    quoted.emplace_back(line);
    return true;
  });
  for (const std::string& line : lines) EXPECT_TRUE(quotation.Add(line));
  EXPECT_TRUE(quotation.Finish());
  return quoted;
}

struct QuoteCase {
  const char* what;
  int length;
  Lines lines;
  Lines quoted;
};

TEST(QuoteReplyLines, QuotesByteForByte) {
  // The length leaves out the "> " in front. A word has to fit together with the blank after it,
  // which stays at the line's end: "aaa bbb " takes 8 of 10, and "ccc " would make 12, so it moves
  // on. A word too long for a line of its own starts on a new line and is then cut at the length.
  const QuoteCase cases[] = {
      {"two lines joined, broken after blanks",
       10,
       {"aaa bbb", "ccc dd eee"},
       {"> aaa bbb ", "> ccc dd eee"}},
      {"a long word cut into pieces",
       10,
       {kWord25 + " end"},
       {"> abcdefghij", "> klmnopqrst", "> uvwxy end"}},
      {"an empty line between paragraphs",
       10,
       {"one two", "", "three"},
       {"> one two", "> ", "> three"}},
      {"empty lines alone", 10, {"", ""}, {"> ", "> "}},
      {"blanks at both ends go", 10, {" hi  "}, {"> hi"}},
      {"a line of exactly the length", 10, {"abcdefghij", "k"}, {"> abcdefghij", "> k"}},
      {"a paragraph re-wrapped",
       20,
       {"The quick brown fox jumps over", "the lazy dog and runs far away", "into the woods."},
       {"> The quick brown fox ", "> jumps over the lazy ", "> dog and runs far ",
        "> away into the woods."}},
      {"a word that does not fit moves on",
       10,
       {"abc defghijk lm"},
       {"> abc ", "> defghijk ", "> lm"}},
      {"a long word after a short one",
       10,
       {"ab cdefghijklmnop"},
       {"> ab ", "> cdefghijkl", "> mnop"}},
      {"a word of twice the length", 5, {"abcdefghij"}, {"> abcde", "> fghij"}},
      {"a word longer than the line after a blank", 4, {"a bcdefgh"}, {"> a ", "> bcde", "> fgh"}},
      {"nothing marked", 10, {}, {}},
  };
  for (const QuoteCase& c : cases)
    EXPECT_EQ(QuoteReplyLines(c.lines, c.length), c.quoted) << c.what;
}

// Quoted text, patches, code and signatures keep their lines; only the lines of one
// paragraph under one prefix are run together, and a re-quoted line gets "> " before its
// old prefix.
TEST(QuoteReplyLines, KeepsTheStructureOfQuotedText) {
  // An old prefix is repeated on each wrapped line and uses up part of the length. With length 20,
  // "> " leaves 18: "aaa bbb ccc ddd " takes 16 and "eee " no longer fits. When the prefix would
  // take too much, half the length is kept for the text, so the 12 characters of "> > > > > > " at
  // length 10 still leave 5.
  const QuoteCase cases[] = {
      {"quoted lines joined under their prefix",
       20,
       {"> aaa bbb ccc", "> ddd eee fff ggg"},
       {"> > aaa bbb ccc ddd ", "> > eee fff ggg"}},
      {"a list under a quoted paragraph",
       40,
       {"> > i'm interested", "> > -  K.K.LIMITED EDITION", "> > -  SPECIAL"},
       {"> > > i'm interested", "> > > -  K.K.LIMITED EDITION", "> > > -  SPECIAL"}},
      {"other prefixes are other paragraphs; blanks in a prefix do not count",
       20,
       {"> one", ">> two", "> > three", "four"},
       {"> > one", "> >> two three", "> four"}},
      {"a quoted empty line ends the paragraph",
       20,
       {"> a", ">", ">    ", "> b"},
       {"> > a", "> >", "> >", "> > b"}},
      {"marks without a blank after them", 20, {">aaa", ">bbb", "|ccc"}, {"> >aaa bbb", "> |ccc"}},
      {"a patch keeps its lines and its context's blank",
       20,
       {"Try this:", "diff --git a/x b/x", "@@ -1,2 +1,2 @@", " keep", "-old line", "+new line",
        "--- a/y", "+++ b/y"},
       {"> Try this:", "> diff --git a/x b/x", "> @@ -1,2 +1,2 @@", ">  keep", "> -old line",
        "> +new line", "> --- a/y", "> +++ b/y"}},
      {"a quoted patch",
       30,
       {"> @@ -3 +3 @@", ">  context", "> -was", "> +is"},
       {"> > @@ -3 +3 @@", "> >  context", "> > -was", "> > +is"}},
      {"a signature stays as it is",
       20,
       {"Thanks,", "Jane", "-- ", "Jane Doe", "ACME Inc."},
       {"> Thanks, Jane", "> --", "> Jane Doe", "> ACME Inc."}},
      {"indented code and a table",
       30,
       {"See:", "    int x = 1;", "    int y = 2;", "Name   Age", "Ann\t31", "and | or", "text"},
       {"> See:", ">     int x = 1;", ">     int y = 2;", "> Name   Age", "> Ann\t31", "> and | or",
        "> text"}},
      {"a rule under a title",
       20,
       {"Title", "=====", "Body", "text"},
       {"> Title", "> =====", "> Body text"}},
      {"a long patch line is broken, not joined",
       10,
       {"+aaaa bbbb cccc", "dd"},
       {"> +aaaa ", "> bbbb cccc", "> dd"}},
      {"the prefix takes its share of the length",
       10,
       {"> > aaaa bbbb cccc"},
       {"> > > aaaa ", "> > > bbbb ", "> > > cccc"}},
      {"a deep prefix leaves half the length",
       10,
       {"> > > > > > abcdefghij"},
       {"> > > > > > > abcde", "> > > > > > > fghij"}},
  };
  for (const QuoteCase& c : cases)
    EXPECT_EQ(QuoteReplyLines(c.lines, c.length), c.quoted) << c.what;
}

// A length of 0 would leave no room for even one letter, and cutting a long word could then make
// no progress.
TEST(QuoteReplyLines, LengthBelowOneCountsAsOne) {
  EXPECT_EQ(QuoteReplyLines({"ab"}, 0), (Lines{"> a", "> b"}));
}

// Long paragraphs at every length the settings allow: no line is longer than the length,
// every word arrives in order, and each empty line stands between the paragraphs.
// Lines go out as soon as they are complete, and a sink that fails stops the quotation.
TEST(ReplyQuotation, HandsOnEachLineAsItIsDoneAndStopsOnAFailedWrite) {
  Lines quoted;
  ReplyQuotation quotation(10, [&quoted](std::string_view line) {
    quoted.emplace_back(line);
    // The sink takes two lines and refuses the third, which it has already recorded by then.
    return quoted.size() <= 2;
  });
  EXPECT_TRUE(quotation.Add("aaa bbb"));
  EXPECT_TRUE(quoted.empty());  // carried over to the next line
  // The empty line ends the paragraph, so the text held back goes out first and the empty line
  // after it.
  EXPECT_TRUE(quotation.Add(""));
  EXPECT_EQ(quoted, (Lines{"> aaa bbb", "> "}));
  // The word is longer than a line, so its first 10 letters are complete at once and reach the
  // sink within this call.
  EXPECT_FALSE(quotation.Add(kWord25));  // its first piece is not written
  EXPECT_FALSE(quotation.Finish());
  // The count stays at 3: after the refusal neither the rest of the word nor Finish calls the sink
  // again.
  EXPECT_EQ(quoted.size(), 3u);
}

TEST(QuoteReplyLines, LongParagraphsKeepTheirWordsWithinTheLength) {
  // The fixed seed makes the sequence of random numbers the same in each run, so a failure can be
  // repeated.
  std::mt19937 random(11);
  std::uniform_int_distribution<int> wordLength(1, 12);
  std::uniform_int_distribution<int> wordsPerLine(0, 14);
  Lines lines;
  std::vector<Lines> paragraphs(1);
  for (int i = 0; i < 300; ++i) {
    std::string line = i % 37 == 5 ? "   " : "";
    const int words = wordsPerLine(random);
    for (int w = 0; w < words; ++w) {
      std::string word(static_cast<size_t>(wordLength(random)), static_cast<char>('a' + w % 26));
      // Two blanks are added after each fifth word, so uneven spacing gets wrapped too.
      line += (w ? " " : "") + word + (w % 5 == 4 ? "  " : "");
      paragraphs.back().push_back(word);
    }
    // The last list is the paragraph being filled. Several empty lines in a row open just one new
    // list, as the check below does for the output.
    if (words == 0 && !paragraphs.back().empty()) paragraphs.emplace_back();
    lines.push_back(line);
  }
  if (paragraphs.back().empty()) paragraphs.pop_back();

  // The shortest length is 18 and the longest word has 12 letters, so no word is cut. A cut word
  // would come back as two and spoil the comparison.
  for (int length = 18; length <= 78; length += 6) {
    std::vector<Lines> quotedParagraphs(1);
    for (const std::string& quoted : QuoteReplyLines(lines, length)) {
      ASSERT_EQ(quoted.substr(0, 2), "> ") << length;
      // The 2 allows for the "> " that the length does not count.
      ASSERT_LE(quoted.size(), static_cast<size_t>(length) + 2) << quoted;
      if (quoted == "> ") {
        if (!quotedParagraphs.back().empty()) quotedParagraphs.emplace_back();
        continue;
      }
      // Reading by words skips blanks of whatever number, so only the words and their order are
      // compared.
      std::istringstream words(quoted.substr(2));
      for (std::string word; words >> word;) quotedParagraphs.back().push_back(word);
    }
    // A text that ends in empty lines leaves an unfilled list at the end, which is dropped on both
    // sides before comparing.
    if (quotedParagraphs.back().empty()) quotedParagraphs.pop_back();
    EXPECT_EQ(quotedParagraphs, paragraphs) << length;
  }
}

}  // namespace
}  // namespace tolvar
