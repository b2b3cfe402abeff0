// HTML turned into plain text inside the program, by libxml2's HTML parser behind an
// interface of our own: no tags and no attribute values, entities decoded, block elements
// ending their lines.
#pragma once

#include <string>
#include <string_view>

namespace tolvar {

// The text of the page `html`, in UTF-8, lines ended by "\n". `charset` is what the page was
// declared in (empty: what the page itself says, else UTF-8 as the parser guesses). Runs of
// white space become one blank except inside <pre>; scripts, styles and the head are left
// out; a malformed page gives what the parser recovers.
std::string HtmlToText(std::string_view html, std::string_view charset);

}  // namespace tolvar
