// Which lines of a text may be run together when it is re-wrapped: only the lines of one
// paragraph with the same quote prefix. Quoted lines keep their prefix; patch lines,
// pre-formatted lines and signatures stay as they are. Pure text rules.
#pragma once

#include <string>
#include <string_view>

namespace tolvar {

// The quote marks a prefix is made of.
inline constexpr std::string_view kQuoteMarks = ">|";

// One line as re-wrapping sees it.
struct ParagraphLine {
  // The quote prefix as written: the blanks before the first mark, the marks (">", "|") and
  // at most one blank after each of them. Empty for a line that is not quoted.
  std::string_view prefix;
  std::string_view body;  // the rest of the line
  // A line of running text, which may be joined with the lines beside it. Not one: an empty
  // line (or a quoted line with nothing but blanks after its prefix), a line of a patch
  // (beginning "+", "-", "@@" or "diff ", and every line of a hunk), a line indented by two
  // blanks or a tab, a table row (a tab, three blanks in a row or " | " inside it), a rule
  // ("=====") and the lines of a signature from its "-- " on.
  bool prose = false;
  // Joins the paragraph of the line before it: both are running text with the same quote
  // marks once their blanks are dropped (so "> >", ">>" and "> > " are one prefix).
  bool joins = false;
};

// What tells a line's part: no more than this front of it is looked at, so that a long line
// read in parts is told from its first part alone.
inline constexpr size_t kParagraphLineFront = 256;

// Reads the lines of a text in order and tells each one's part in its paragraphs.
class ParagraphLines {
 public:
  // Tells from the first kParagraphLineFront bytes of `line`; the body is the whole rest.
  ParagraphLine Next(std::string_view line);
  // Something that is no line of the text (a header line kept whole) ends the paragraph.
  void EndParagraph();

 private:
  std::string marks_;       // the quote marks of the line before, blanks dropped
  bool takesNext_ = false;  // the line before was running text
  bool signature_ = false;  // a "-- " line of the same marks came before
  bool hunk_ = false;       // inside a patch's hunk, from its "@@" line on
};

}  // namespace tolvar
