#include "platform/html_text.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "text/cp437.h"
#include "text/text_encoding.h"

namespace tolvar {
namespace {

// The parser passes on bytes that are no UTF-8 where the page was declared UTF-8: each
// becomes U+FFFD, so the text is UTF-8 whatever the page held.
std::string ValidUtf8(std::string text) {
  if (IsUtf8(text)) return text;
  std::string valid;
  for (size_t pos = 0; pos < text.size();)
    AppendUtf8(valid, DecodeChar(text, pos, TextEncoding::kUtf8));
  return valid;
}

bool NameIs(const xmlNode* node, const char* name) {
  return xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

template <size_t N>
bool NameIn(const xmlNode* node, const std::array<const char*, N>& names) {
  for (const char* name : names)
    if (NameIs(node, name)) return true;
  return false;
}

// Elements whose text is no text of the page.
constexpr std::array<const char*, 5> kHidden = {"head", "script", "style", "title", "template"};
// Elements that stand on lines of their own, and of those the ones set apart by an empty
// line, as paragraphs are.
constexpr std::array<const char*, 16> kLines = {
    "div", "br",      "li",      "tr",     "dt",     "dd",      "hr",     "form",
    "nav", "section", "article", "header", "footer", "address", "figure", "caption"};
constexpr std::array<const char*, 13> kParagraphs = {
    "p", "h1", "h2", "h3", "h4", "h5", "h6", "table", "ul", "ol", "dl", "pre", "blockquote"};

// Gathers the text of a parsed page line by line.
class TextGatherer {
 public:
  void Walk(const xmlNode* node) {
    for (; node; node = node->next) Visit(node);
  }
  std::string Take() {
    EndLine();
    while (!text_.empty() && text_.back() == '\n') text_.pop_back();
    if (!text_.empty()) text_ += '\n';
    return std::move(text_);
  }

 private:
  void Visit(const xmlNode* node) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
      AddText(reinterpret_cast<const char*>(node->content));
      return;
    }
    if (node->type != XML_ELEMENT_NODE || NameIn(node, kHidden)) return;
    const bool paragraph = NameIn(node, kParagraphs);
    const bool line = paragraph || NameIn(node, kLines);
    const bool pre = NameIs(node, "pre");
    if (line) EndLine(paragraph);
    if (pre) ++inPre_;
    Walk(node->children);
    if (pre) --inPre_;
    if (line) EndLine(paragraph);
  }

  void AddText(const char* text) {
    if (!text) return;
    for (const char* c = text; *c; ++c) {
      if (inPre_) {
        if (*c == '\n')
          EndPreLine();
        else if (*c != '\r')
          line_ += *c;
      } else if (*c == ' ' || *c == '\t' || *c == '\n' || *c == '\r' || *c == '\f') {
        blankDue_ = !line_.empty();
      } else {
        if (blankDue_) line_ += ' ';
        blankDue_ = false;
        line_ += *c;
      }
    }
  }

  // The line so far ends; around a paragraph an empty line follows, never two in a row.
  void EndLine(bool paragraph = false) {
    blankDue_ = false;
    if (!line_.empty()) {
      text_ += line_;
      text_ += '\n';
      line_.clear();
    }
    if (paragraph && !text_.empty() && !text_.ends_with("\n\n")) text_ += '\n';
  }
  // A line feed inside <pre>: every line kept, the empty ones too.
  void EndPreLine() {
    text_ += line_;
    text_ += '\n';
    line_.clear();
  }

  std::string text_;
  std::string line_;
  bool blankDue_ = false;
  int inPre_ = 0;
};

struct FreeDocument {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

}  // namespace

std::string HtmlToText(std::string_view html, std::string_view charset) {
  const std::string encoding(charset);
  constexpr int kOptions =
      HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET;
  const int size = static_cast<int>(std::min<size_t>(html.size(), INT32_MAX));
  std::unique_ptr<xmlDoc, FreeDocument> doc(htmlReadMemory(
      html.data(), size, nullptr, encoding.empty() ? nullptr : encoding.c_str(), kOptions));
  // A charset the parser does not know: the page is read as it says, else as UTF-8.
  if (!doc && !encoding.empty())
    doc.reset(htmlReadMemory(html.data(), size, nullptr, nullptr, kOptions));
  if (!doc) return {};
  TextGatherer gatherer;
  gatherer.Walk(xmlDocGetRootElement(doc.get()));
  return ValidUtf8(gatherer.Take());
}

}  // namespace tolvar
