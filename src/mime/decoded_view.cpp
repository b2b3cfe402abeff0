#include "mime/decoded_view.h"

#include <optional>

#include "mime/mime_item.h"
#include "mime/part_text.h"
#include "platform/byte_search.h"
#include "platform/html_text.h"
#include "platform/mime_message.h"

namespace tolvar {
namespace {

bool IsText(const MimePart& part) { return part.type.starts_with("text/"); }
bool IsHtml(const MimePart& part) { return part.type == "text/html"; }

// Of a multipart/alternative's parts: the plain text, else the HTML, else the last one (the
// richest, as the sender ordered them).
const MimePart* ChosenAlternative(const MimePart& alternative) {
  const MimePart* html = nullptr;
  for (const MimePart& part : alternative.parts) {
    if (part.type == "text/plain") return &part;
    if (!html && IsHtml(part)) html = &part;
  }
  if (html) return html;
  return alternative.parts.empty() ? nullptr : &alternative.parts.back();
}

// Calls `each` with every line of `text`, its line end left out; a last line end makes no
// empty line after it. The line ends of a part's whole text are found a block at a time.
template <typename Each>
void ForEachLine(std::string_view text, Each each) {
  ByteSearch feeds(text, '\n', '\n');
  for (size_t start = 0; start < text.size();) {
    const size_t end = feeds.Next(start);
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    each(line);
    start = end + 1;
  }
}

class ViewBuilder {
 public:
  ViewBuilder(const MimeMessage& message, const ViewCharsets& charsets, const DecodedLineSink& sink)
      : message_(message), charsets_(charsets), sink_(sink) {}

  void AddHeader(std::string_view block) {
    ForEachLine(block, [&](std::string_view line) { Add(TextInEncoding(line, charsets_.header)); });
    Add("");
  }

  void AddPart(const MimePart& part) {
    if (stopped_) return;
    if (part.IsMultipart()) {
      AddMultipart(part);
    } else if (part.IsMessage()) {
      AddMessage(part);
    } else if (IsText(part) && part.disposition != "attachment") {
      AddText(part);
    } else {
      AddPartLine(part);
    }
  }

  bool Stopped() const { return stopped_; }

 private:
  void Add(std::string_view text, std::string_view part = {}) {
    if (stopped_) return;
    stopped_ = !sink_(text, part);
    lastEmpty_ = text.empty();
  }

  // Of an alternative, the parts not shown follow the one shown as their lines, so that they
  // can be saved.
  void AddMultipart(const MimePart& multipart) {
    if (multipart.type != "multipart/alternative") {
      for (const MimePart& part : multipart.parts) AddPart(part);
      return;
    }
    const MimePart* chosen = ChosenAlternative(multipart);
    if (chosen) AddPart(*chosen);
    for (const MimePart& part : multipart.parts)
      if (&part != chosen) AddPartLines(part);
  }

  // The lines of a part and of every part inside it that is no multipart.
  void AddPartLines(const MimePart& part) {
    if (!part.IsMultipart()) {
      AddPartLine(part);
      return;
    }
    for (const MimePart& inner : part.parts) AddPartLines(inner);
  }

  void AddMessage(const MimePart& message) {
    AddPartLine(message);
    ForEachLine(message.headerBlock,
                [&](std::string_view line) { Add(charsets_.decodeHeader(line)); });
    Add("");
    bodyBegun_ = false;
    afterPartLine_ = false;
    for (const MimePart& part : message.parts) AddPart(part);
  }

  void AddText(const MimePart& part) {
    if (bodyBegun_) AddPartLine(part);
    const std::string content = message_.Content(part);
    const std::string text =
        IsHtml(part) ? HtmlToText(content, part.charset)
                     : TextInCharset(content, part.charset, charsets_.named, charsets_.undeclared);
    ForEachLine(text, [&](std::string_view line) { Add(line); });
    bodyBegun_ = true;
    afterPartLine_ = false;
  }

  // A part's own line, apart from the text before it by an empty line.
  void AddPartLine(const MimePart& part) {
    if (bodyBegun_ && !afterPartLine_ && !lastEmpty_) Add("");
    const std::optional<uint64_t> size =
        part.IsMessage() ? std::nullopt : std::optional(message_.DecodedSize(part));
    Add(PartLine(part, size), part.number);
    bodyBegun_ = true;
    afterPartLine_ = true;
  }

  const MimeMessage& message_;
  const ViewCharsets& charsets_;
  const DecodedLineSink& sink_;
  bool stopped_ = false;        // the sink took no more lines
  bool lastEmpty_ = false;      // the last line added is empty
  bool bodyBegun_ = false;      // a part of the current message has been shown
  bool afterPartLine_ = false;  // the last line added is a part's own line
};

}  // namespace

std::string_view MessageOfItem(std::string_view item) {
  if (!item.starts_with("From ")) return item;
  const size_t end = item.find('\n');
  return end == std::string_view::npos ? std::string_view() : item.substr(end + 1);
}

bool DecodedView(std::string_view item, const ViewCharsets& charsets, const DecodedLineSink& sink) {
  const std::optional<MimeMessage> message = MimeMessage::Parse(MessageOfItem(item));
  if (!message) return false;
  ViewBuilder builder(*message, charsets, sink);
  builder.AddHeader(HeaderBlockOf(item));
  builder.AddPart(message->Root());
  return !builder.Stopped();
}

}  // namespace tolvar
