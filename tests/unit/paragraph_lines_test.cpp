/*
 * Checks how lines of mail text are split into quote prefix and body, and which of them continue
 * the paragraph of the line before. ParagraphLines carries state from one Next call to the
 * following one, so lines must be fed in order and a new text needs a new object. EndParagraph
 * cuts that link from outside.
 */
#include "text/paragraph_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvar {
namespace {

TEST(ParagraphLines, SplitsTheQuotePrefixFromTheText) {
  struct Case {
    const char* line;
    const char* prefix;
    bool prose;
  };
  // One blank after the last mark belongs to the prefix and further blanks stay in the body. A
  // single extra blank still counts as prose, but two or a tab make the body indented: ">   three"
  // gives "> " and a body that starts with two blanks.
  const Case cases[] = {
      {"> > i'm interested", "> > ", true},
      {">>> deep", ">>> ", true},
      {">|mixed", ">|", true},
      {"  > indented quote", "  > ", true},
      {">   three blanks: the text is indented", "> ", false},
      {">  two: the text after one blank", "> ", true},
      {"> \tcode", "> ", false},
      {"no prefix", "", true},
      {"  indented", "", false},
      {" one blank is a slip", "", true},
      {"> >", "> >", false},
      {">   ", "> ", false},
      {"   ", "", true},  // a line of blanks goes on with unquoted text
      {"a -> b", "", true},
  };
  for (const Case& c : cases) {
    ParagraphLines lines;
    const ParagraphLine shaped = lines.Next(c.line);
    EXPECT_EQ(shaped.prefix, c.prefix) << c.line;
    // Prefix and body together give back the line unchanged, so no byte is lost in the split.
    EXPECT_EQ(std::string(shaped.prefix) + std::string(shaped.body), c.line);
    EXPECT_EQ(shaped.prose, c.prose) << c.line;
    EXPECT_FALSE(shaped.joins) << c.line;
  }
}

// Each text's lines in order, and the ones that join the line before them.
TEST(ParagraphLines, JoinsOnlyRunningTextUnderOnePrefix) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<bool> joins;
  };
  // The hunk header counts 3 old and 3 new lines, which the three context lines use up, the empty
  // one included. The backslash line still belongs to the hunk, "after" starts a paragraph and
  // "text" joins it.
  const Case cases[] = {
      {"one prefix, blanks in it dropped", {"> > a", ">> b", "> >c"}, {false, true, true}},
      {"another prefix", {"> a", "> > b", "| c", "d"}, {false, false, false, false}},
      {"a list item and the text after it",
       {"> text", "> - item", "> more"},
       {false, false, false}},
      {"a hunk runs to the first line outside it",
       {"@@ -1,3 +1,3 @@", " context", "", " more context", "\\ No newline at end of file", "after",
        "text"},
       {false, false, false, false, false, false, true}},
      {"a signature to the end of its prefix",
       {"a", "-- ", "Jane", "Doe", "> quoted", "> text"},
       {false, false, false, false, false, true}},
      {"a table and a rule",
       {"Name   Age", "Ann    31", "Title", "=====", "a | b", "text", "more"},
       {false, false, false, false, false, false, true}},
  };
  for (const Case& c : cases) {
    ParagraphLines lines;
    std::vector<bool> joins;
    // One object reads the whole text, since joins depends on the lines before.
    for (const std::string& line : c.lines) joins.push_back(lines.Next(line).joins);
    EXPECT_EQ(joins, c.joins) << c.what;
  }
}

TEST(ParagraphLines, SomethingBetweenTheLinesEndsTheParagraph) {
  ParagraphLines lines;
  lines.Next("a");
  lines.EndParagraph();
  EXPECT_FALSE(lines.Next("b").joins);
  EXPECT_TRUE(lines.Next("c").joins);
}

}  // namespace
}  // namespace tolvar
