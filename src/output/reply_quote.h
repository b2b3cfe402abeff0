// The quotation of a reply: the marked lines joined into paragraphs and broken again after
// blanks, each written line "> " and at most the reply line length of text.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace tolvar {

inline constexpr std::string_view kQuotePrefix = "> ";

// Quotes lines one at a time, handing each quoted line (without line end) to a sink as soon
// as it is complete. Consecutive lines of running text make one paragraph (ParagraphLines);
// an empty line ends it and is written as "> " alone. A line built from words keeps the
// blank after its last word; a word longer than `lineLength` is cut into pieces of that
// length. A `lineLength` below 1 counts as 1. An already quoted paragraph keeps its prefix
// after the "> " on each of its lines, and the prefix takes its share of the length; a
// line that is no running text (a patch line, an indented one) is never joined with
// another, and keeps its indent.
class ReplyQuotation {
 public:
  // Takes one quoted line; false when it could not be written.
  using LineSink = std::function<bool(std::string_view)>;

  ReplyQuotation(int lineLength, LineSink sink);
  ~ReplyQuotation();
  ReplyQuotation(const ReplyQuotation&) = delete;
  ReplyQuotation& operator=(const ReplyQuotation&) = delete;

  // False once the sink has failed.
  bool Add(std::string_view line);
  // Writes what is still pending.
  bool Finish();

 private:
  class Lines;
  std::unique_ptr<Lines> lines_;
};

}  // namespace tolvar
