#include "text/paragraph_lines.h"

namespace tolvar {
namespace {

// Three blanks in a row inside a line line up columns; two follow many a full stop.
constexpr std::string_view kColumnGap = "   ";
constexpr size_t kShortestRule = 3;

bool IsMark(char c) { return kQuoteMarks.find(c) != std::string_view::npos; }
bool IsBlankOnly(std::string_view text) { return text.find_first_not_of(' ') == text.npos; }

bool IsPunctuation(char c) {
  return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
         (c >= '{' && c <= '~');
}

// The length of the quote prefix at the front of `line` (0 when it has none), and its marks.
size_t PrefixLength(std::string_view line, std::string& marks) {
  marks.clear();
  size_t pos = line.find_first_not_of(' ');
  if (pos == line.npos || !IsMark(line[pos])) return 0;
  while (pos < line.size() && IsMark(line[pos])) {
    marks += line[pos++];
    if (pos < line.size() && line[pos] == ' ') ++pos;
  }
  return pos;
}

bool IsPatchLine(std::string_view body) {
  return body.starts_with('+') || body.starts_with('-') || body.starts_with("@@") ||
         body.starts_with("diff ");
}
// Inside a hunk a line of context begins with a blank, and "\ No newline at end of file"
// may stand between its lines.
bool GoesOnInHunk(std::string_view body) {
  return body.empty() || body.starts_with(' ') || body.starts_with('+') || body.starts_with('-') ||
         body.starts_with('\\');
}

bool IsTableRow(std::string_view body) {
  const size_t text = body.find_first_not_of(' ');
  const std::string_view inside = body.substr(text);
  const size_t end = inside.find_last_not_of(' ');
  const std::string_view words = inside.substr(0, end + 1);
  return words.find('\t') != words.npos || words.find(kColumnGap) != words.npos ||
         words.find(" | ") != words.npos;
}

// "=====", "*****", "_____": one mark of punctuation over and over.
bool IsRule(std::string_view body) {
  const size_t end = body.find_last_not_of(' ');
  const std::string_view rule = body.substr(0, end + 1);
  return rule.size() >= kShortestRule && IsPunctuation(rule[0]) &&
         rule.find_first_not_of(rule[0]) == rule.npos;
}

bool IsSignatureSeparator(std::string_view body) {
  return body.substr(0, body.find_last_not_of(' ') + 1) == "--";
}

// One blank in front is a slip of the typist; code is indented further.
bool IsIndented(std::string_view body) { return body.starts_with("  ") || body.starts_with('\t'); }

}  // namespace

ParagraphLine ParagraphLines::Next(std::string_view line) {
  std::string marks;
  const std::string_view front = line.substr(0, kParagraphLineFront);
  const size_t prefix = PrefixLength(front, marks);
  ParagraphLine shaped{line.substr(0, prefix), line.substr(prefix)};
  const std::string_view body = front.substr(prefix);
  if (marks != marks_) {
    marks_ = std::move(marks);
    takesNext_ = false;
    signature_ = false;
    hunk_ = false;
  }
  if (IsSignatureSeparator(body)) signature_ = true;
  hunk_ = body.starts_with("@@") || (hunk_ && GoesOnInHunk(body));
  if (body.empty() || IsBlankOnly(body)) {
    // An unquoted line of blanks goes on with the running text, as it always has; a quoted
    // one ends its paragraph as an empty line does.
    shaped.prose = !body.empty() && shaped.prefix.empty();
  } else {
    shaped.prose = !signature_ && !hunk_ && !IsPatchLine(body) && !IsIndented(body) &&
                   !IsTableRow(body) && !IsRule(body);
  }
  shaped.joins = shaped.prose && takesNext_;
  takesNext_ = shaped.prose;
  return shaped;
}

void ParagraphLines::EndParagraph() { takesNext_ = false; }

}  // namespace tolvar
