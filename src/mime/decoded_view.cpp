#include "mime/decoded_view.h"

#include "mime/mime_item.h"
#include "mime/part_text.h"
#include "platform/html_text.h"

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
// empty line after it.
template <typename Each>
void ForEachLine(std::string_view text, Each each) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    each(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

class ViewBuilder {
 public:
  explicit ViewBuilder(const HeaderLineDecoder& decodeHeader) : decodeHeader_(decodeHeader) {}

  void AddHeader(std::string_view block, TextEncoding encoding) {
    ForEachLine(block, [&](std::string_view line) { Add(TextInEncoding(line, encoding)); });
    Add("");
  }

  void AddPart(const MimePart& part) {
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

  std::vector<DecodedLine> Take() { return std::move(lines_); }

 private:
  void Add(std::string text, std::string part = {}) {
    lines_.push_back({std::move(text), std::move(part)});
  }

  void AddMultipart(const MimePart& multipart) {
    if (multipart.type == "multipart/alternative") {
      if (const MimePart* chosen = ChosenAlternative(multipart)) AddPart(*chosen);
      return;
    }
    for (const MimePart& part : multipart.parts) AddPart(part);
  }

  void AddMessage(const MimePart& message) {
    AddPartLine(message);
    ForEachLine(message.content, [&](std::string_view line) { Add(decodeHeader_(line)); });
    Add("");
    bodyBegun_ = false;
    afterPartLine_ = false;
    for (const MimePart& part : message.parts) AddPart(part);
  }

  void AddText(const MimePart& part) {
    if (bodyBegun_) AddPartLine(part);
    const std::string text = IsHtml(part) ? HtmlToText(part.content, part.charset)
                                          : TextInCharset(part.content, part.charset);
    ForEachLine(text, [&](std::string_view line) { Add(std::string(line)); });
    bodyBegun_ = true;
    afterPartLine_ = false;
  }

  // A part's own line, apart from the text before it by an empty line.
  void AddPartLine(const MimePart& part) {
    if (bodyBegun_ && !afterPartLine_ && !lines_.empty() && !lines_.back().text.empty()) Add("");
    Add(PartLine(part), part.number);
    bodyBegun_ = true;
    afterPartLine_ = true;
  }

  const HeaderLineDecoder& decodeHeader_;
  std::vector<DecodedLine> lines_;
  bool bodyBegun_ = false;      // a part of the current message has been shown
  bool afterPartLine_ = false;  // the last line added is a part's own line
};

}  // namespace

std::string_view MessageOfItem(std::string_view item) {
  if (!item.starts_with("From ")) return item;
  const size_t end = item.find('\n');
  return end == std::string_view::npos ? std::string_view() : item.substr(end + 1);
}

std::optional<std::vector<DecodedLine>> DecodedView(std::string_view item,
                                                    TextEncoding headerEncoding,
                                                    const HeaderLineDecoder& decodeHeader) {
  const std::optional<MimePart> root = ParseMimeMessage(MessageOfItem(item));
  if (!root) return std::nullopt;
  ViewBuilder builder(decodeHeader);
  builder.AddHeader(HeaderBlockOf(item), headerEncoding);
  builder.AddPart(*root);
  return builder.Take();
}

}  // namespace tolvar
