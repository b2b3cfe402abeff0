// The quotation of a reply: the marked lines joined into paragraphs and broken again after
// blanks, each written line "> " and at most the reply line length of text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvar {

inline constexpr std::string_view kQuotePrefix = "> ";

// The quoted lines for `lines` (without line ends). Consecutive non-empty lines make one
// paragraph; an empty line ends it and is written as "> " alone. A line built from words
// keeps the blank after its last word; a word longer than `lineLength` is cut into pieces of
// that length. A `lineLength` below 1 counts as 1.
std::vector<std::string> QuoteReplyLines(const std::vector<std::string>& lines, int lineLength);

}  // namespace tolvar
