/*
 * Checks the guess whether a text is HTML, made from its opening lines. One table of cases runs
 * twice: whole through LooksLikeHtml, and byte by byte through HtmlSniffer, which must therefore
 * carry an unfinished line or tag from one Feed call to the next.
 */
#include "start/html_detection.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvar {
namespace {

std::string Lines(int count, const std::string& text = "plain text") {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += text + "\r\n";
  return lines;
}

struct SniffCase {
  const char* what;
  std::string text;
  bool html;
};

class HtmlDetection : public ::testing::TestWithParam<SniffCase> {};

TEST_P(HtmlDetection, JudgesTheFirstCountedLines) {
  EXPECT_EQ(LooksLikeHtml(GetParam().text), GetParam().html) << GetParam().what;
}

TEST_P(HtmlDetection, GivesTheSameVerdictFedByteByByte) {
  HtmlSniffer sniffer;
  // Feed returns false once further text cannot change the verdict.
  for (char c : GetParam().text)
    if (!sniffer.Feed(std::string_view(&c, 1))) break;
  // IsHtml also judges a last line without a line end, as in the "<html" case.
  EXPECT_EQ(sniffer.IsHtml(), GetParam().html) << GetParam().what;
}

// Ten lines count: after Lines(9) the tag is on the tenth and is seen, after Lines(10) it is too
// late. Empty lines are free, lines of blanks are not. A tag counts only on a line whose first
// character after blanks is "<".
INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlDetection,
    ::testing::Values(SniffCase{"tag on the first line", "<HTML>\r\n<BODY>hi</BODY>\r\n", true},
                      SniffCase{"two blanks and a lower-case tag", "  <html lang=en>\n", true},
                      SniffCase{"head tag in mixed case", "<!DOCTYPE x>\n<HeAd>\n", true},
                      SniffCase{"tag later on a line that starts with <", "<!-- page --><html>\n",
                                true},
                      SniffCase{"tag after other text", "Look: <HTML>\n", false},
                      SniffCase{"tag on the tenth counted line", Lines(9) + "<html>\n", true},
                      SniffCase{"tag on the eleventh counted line", Lines(10) + "<html>\n", false},
                      SniffCase{"empty lines do not count", Lines(20, "") + "<html>\n", true},
                      SniffCase{"a line of blanks counts", Lines(10, "   ") + "<html>\n", false},
                      SniffCase{"lines ended by CR alone", "text\rmore\r<head>\r", true},
                      SniffCase{"a Ctrl+Z ends the text", "text\r\n\x1a<html>\r\n", false},
                      SniffCase{"no line end at all", "<html", true},
                      SniffCase{"a broken tag", "<HTM L>\n", false},
                      SniffCase{"nothing", "", false}),
    [](const ::testing::TestParamInfo<SniffCase>& param) {
      // GoogleTest names allow no spaces or punctuation, so only letters and digits are kept; what
      // remains must still differ between cases.
      std::string name;
      for (const char* c = param.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

}  // namespace
}  // namespace tolvar
