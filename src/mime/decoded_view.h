// The decoded view of a MIME item: the lines the viewer shows in place of the item's own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/charsets.h"
#include "text/text_encoding.h"

namespace tolvar {

// A header line of an enclosed message as it is shown, in UTF-8 (its encoded words decoded).
using HeaderLineDecoder = std::function<std::string(std::string_view line)>;

// How the view reads the text it shows.
struct ViewCharsets {
  const Charsets& named;           // a part's charset, by the name it gives
  TextEncoding undeclared;         // a part that names none the host knows and is no UTF-8
  TextEncoding header;             // the item's own header block
  HeaderLineDecoder decodeHeader;  // an enclosed message's header lines
};

// Takes the view's lines one by one: the text (UTF-8, without a line end) and, on a part's
// own line, the number of the part it names (else empty). False stops the view. It sees the
// function it is made from without a copy, so lives no longer than the call it is given to;
// the views are handed on in registers, as the call for each line is most of what a line
// of the view costs beside its display line.
class DecodedLineSink {
 public:
  template <typename Take>
  requires(!std::is_same_v<std::remove_cvref_t<Take>, DecodedLineSink> &&
           std::is_invocable_r_v<bool, Take&, std::string_view, std::string_view>)
      DecodedLineSink(Take&& take)  // a lambda is the sink: made from it where it is passed
      : take_(static_cast<const void*>(std::addressof(take))),
        call_([](const void* object, std::string_view text, std::string_view part) -> bool {
          return (*static_cast<std::remove_reference_t<Take>*>(const_cast<void*>(object)))(text,
                                                                                           part);
        }) {}

  bool operator()(std::string_view text, std::string_view part) const {
    return call_(take_, text, part);
  }

 private:
  const void* take_;
  bool (*call_)(const void*, std::string_view, std::string_view);
};

// The item's header block as it stands (read in `charsets.header`), an empty line, then its
// parts: text parts decoded in their charset; of a multipart/alternative the text/plain part,
// else the HTML one, and then the lines of the others; HTML converted to text; a
// message/rfc822 part as a message (its header block, then its parts); any other part one
// line that names it. Every part after the first shown begins with its own line, so that each
// can be marked and saved. False when the bytes cannot be read as a message or the sink
// stopped the view.
bool DecodedView(std::string_view item, const ViewCharsets& charsets, const DecodedLineSink& sink);

// The message an item's bytes hold: the item without a mailbox's "From " line in front.
std::string_view MessageOfItem(std::string_view item);

}  // namespace tolvar
