/*
 * Settles which encoding an item's bytes are read in, from its lines as they pass by. All text
 * goes through the UTF-8 check, but only a line's front is looked at for a Content-Type, which is
 * gathered with its folded lines until another line closes it. Closing it looks up the charset
 * name and keeps the result for the item's header or for a part. Found weighs these results, and
 * the user's choice can override them.
 */
#include "reader/item_encoding.h"

#include "text/basic_text.h"

namespace tolvar {
namespace {

constexpr std::string_view kContentType = "Content-Type:";
// A folded header line longer than this is no Content-Type this program can use.
constexpr size_t kMaxContentType = 4096;

}  // namespace

std::optional<std::string> DeclaredCharsetName(std::string_view contentType) {
  const std::string lower = ToLower(contentType);
  // The word counts only with an equals sign after it: in "x-charset-note; charset=utf-8" the
  // first hit is passed over.
  for (size_t at = lower.find("charset"); at != std::string::npos;
       at = lower.find("charset", at + 1)) {
    size_t pos = lower.find_first_not_of(" \t", at + 7);
    if (pos == std::string::npos || lower[pos] != '=') continue;
    pos = lower.find_first_not_of(" \t", pos + 1);
    if (pos == std::string::npos) return std::nullopt;
    const bool quoted = lower[pos] == '"';
    if (quoted) ++pos;
    const size_t end = lower.find_first_of(quoted ? "\"" : "\"; \t", pos);
    // Positions found in the lowered copy index the original, so lowering must keep the length. A
    // missing closing quote takes the rest.
    return std::string(contentType.substr(pos, end - pos));
  }
  return std::nullopt;
}

ItemEncodingFinder::ItemEncodingFinder(bool textSource, const Charsets& charsets,
                                       TextEncoding undeclared)
    : charsets_(&charsets), undeclared_(undeclared), header_(!textSource) {}

void ItemEncodingFinder::Add(std::string_view text, bool lineGoesOn) {
  utf8_.Add(text);
  if (!lineGoesOn) utf8_.EndLine();
  // Only a line's front can be a header line this finder reads.
  if (!lineBegun_) TakeLine(text);
  lineBegun_ = lineGoesOn;
}

void ItemEncodingFinder::TakeLine(std::string_view line) {
  // Runs before the early return below, so that the header block sees folded lines too.
  const bool inHeader = header_.Add(line);
  // Size is tested before joining, so the text may pass the limit by one line.
  if (inContentType_ && IsFoldedLine(line) && contentType_.size() < kMaxContentType) {
    contentType_ += line;
    return;
  }
  EndContentType();
  if (StartsWithNoCase(line, kContentType)) {
    inContentType_ = true;
    contentTypeInHeader_ = inHeader;
    contentType_ = line;
  }
}

void ItemEncodingFinder::EndContentType() {
  if (!inContentType_) return;
  inContentType_ = false;
  std::optional<TextEncoding>& slot = contentTypeInHeader_ ? declared_ : partDeclared_;
  // The first known charset wins; an unknown name leaves the slot free for a later Content-Type.
  if (!slot) {
    if (const std::optional<std::string> name = DeclaredCharsetName(contentType_))
      slot = charsets_->Named(*name);
  }
  contentType_.clear();
}

TextEncoding ItemEncodingFinder::Found() const {
  // A Content-Type still open at the end is read as it stands.
  ItemEncodingFinder rest = *this;
  // Closing it on the copy leaves this finder able to take more lines.
  rest.EndContentType();
  if (rest.declared_) return *rest.declared_;
  if (utf8_.Valid()) return TextEncoding::kUtf8;
  return rest.partDeclared_.value_or(undeclared_);
}

TextEncoding ChosenEncoding(CharsetChoice choice, TextEncoding found) {
  switch (choice) {
    case CharsetChoice::kCp437:
      return TextEncoding::kCp437;
    case CharsetChoice::kUtf8:
      return TextEncoding::kUtf8;
    case CharsetChoice::kLatin1:
      return TextEncoding::kLatin1;
    case CharsetChoice::kAuto:
      break;
  }
  return found;
}

}  // namespace tolvar
