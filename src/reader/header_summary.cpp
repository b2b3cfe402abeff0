#include "reader/header_summary.h"

#include "reader/header_block.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

// The width of the Hdr fields; the summary lines themselves are not cut to it.
constexpr size_t kSummaryWidth = 80;

// Gives an empty view when the index is past the end, where substr alone would throw.
std::string_view From(std::string_view text, size_t index) {
  return index < text.size() ? text.substr(index) : std::string_view();
}

// The line's first `keep` characters, `gap` blanks, and the rest without leading blanks, so
// that every value starts in the same column. The screen cuts it, after decoding its encoded
// words.
std::string Aligned(const HeaderLine& header, size_t keep, size_t gap) {
  // An absent header gives an empty text, not a row of blanks, so that its slot is not shown.
  if (!header.Present()) return {};
  std::string text(std::string_view(header.text).substr(0, keep));
  text.append(gap, ' ');
  text += TrimLeft(From(header.text, keep));
  return text;
}

// The columns before a value of the summary.
constexpr size_t kValueColumn = 12;

// The subject with its folded continuations joined on, as one line.
std::string Unfolded(const HeaderLine& header, std::string text) {
  for (const HeaderLine& folded : header.folded) text += ' ' + folded.text;
  return text;
}

// The continuation lines of a folded header as the summary shows them: each the line itself
// in long mode, else its text aligned with the values.
void AppendFolded(std::vector<SummaryLine>& lines, const HeaderLine& header, bool longMode) {
  for (const HeaderLine& folded : header.folded)
    lines.push_back(
        {longMode ? folded.text : std::string(kValueColumn, ' ') + folded.text, folded.line, {}});
}

// The header fields keep 80 characters of the summary's texts.
std::string Cut(std::string_view text) { return std::string(text.substr(0, kSummaryWidth)); }

// The first blank line after the last header line: with blanks at 5 and 9 and a header line at 7,
// the body starts at 9. A complete scan ends at its second blank line, so that one always fits.
int BodyStart(const ItemHeaders& headers) {
  for (int blank : headers.blankLines) {
    if (blank >= headers.lastHeaderLine) return blank;
  }
  return 0;
}

ItemHeaders ScanLoadedLines(const State& s, HeaderScanner& scanner) {
  const int last = std::min<int>(s.ItemLines, static_cast<int>(s.ItemText.size()) - 1);
  // Add does the work in the condition; the loop ends with the line that completes the scan. An
  // empty ItemText makes `last` -1, and nothing is read.
  for (int i = 1; i <= last && scanner.Add(s.ItemText[i]); ++i) {
  }
  return scanner.Headers();
}

// Keeps the trimmed lines, names included. They stay when no summary is made; otherwise all but
// HdrNewsgroups are replaced by the aligned texts.
void KeepRawHeaderFields(State& s, const ItemHeaders& headers) {
  s.HdrDate = headers.date.text;
  s.HdrFrom = headers.from.text;
  s.HdrNewsgroups = headers.newsgroups.text;
  s.HdrReplyTo = headers.replyTo.text;
  s.HdrSubject = headers.subject.text;
}

// The lines the summary shows, in order: each slot's and those after it.
std::vector<SummaryLine> ShownSummaryLines(const HeaderSummaryResult& summary) {
  std::vector<SummaryLine> lines;
  for (int k = 1; k <= kSummarySlots; ++k) {
    const SummaryLine& slot = summary.slots[k];
    if (!slot.text.empty()) lines.push_back({slot.text, slot.line, {}});
    // Looked at even when the slot itself is empty: an item with a Cc: but no To: line has its Cc:
    // only here.
    for (const SummaryLine& more : slot.more)
      if (!more.text.empty()) lines.push_back(more);
  }
  return lines;
}

void RearrangeItem(State& s, const std::vector<SummaryLine>& shown, int bodyStart) {
  std::vector<std::string> texts;
  std::vector<int64_t> positions;
  for (const SummaryLine& line : shown) {
    texts.push_back(line.text);
    // In long mode a shown line always has a real line number, since absent headers have empty
    // texts there. The offsets are collected before the table they come from is rearranged.
    if (s.LongItem && line.line < static_cast<int>(s.LineOffset.size())) {
      positions.push_back(s.LineOffset[line.line]);
    }
  }
  s.ShownLines = s.LongItem ? PlaceSummaryFirst(s.LineOffset, s.ItemLines, positions, bodyStart)
                            : PlaceSummaryFirst(s.ItemText, s.ItemLines, texts, bodyStart);
  s.ItemHeaderLines = static_cast<int>(s.LongItem ? positions.size() : texts.size());
}

}  // namespace

void ClearHeaderFields(State& s) {
  s.HdrDate.clear();
  s.HdrFrom.clear();
  s.HdrNewsgroups.clear();
  s.HdrReplyTo.clear();
  s.HdrSubject.clear();
  s.SummaryLines = 0;
  // At least slots 0 to 5 must exist, as BuildHeaderSummary writes them by index; a larger table
  // keeps its size.
  s.HeaderSummary.assign(std::max<size_t>(s.HeaderSummary.size(), kSummarySlots + 1), {});
}

bool CurrentItemCutAtSeparator(const State& s) {
  return s.CurrentItem >= 0 && s.CurrentItem < static_cast<int>(s.ItemCutAtSeparator.size()) &&
         s.ItemCutAtSeparator[s.CurrentItem] != 0;
}

// The result points into this scanner's own headers_, so that Add can fill it in and folding_ can
// refer to it. "To:" is matched with its blank, unlike the other kinds.
HeaderLine* HeaderScanner::KindOf(std::string_view trimmed) {
  if (newsMail_ && trimmed.starts_with("Newsgroups:")) return &headers_.newsgroups;
  if (trimmed.starts_with("Subject:")) return &headers_.subject;
  if (trimmed.starts_with("From:")) return &headers_.from;
  if (trimmed.starts_with("Date:")) return &headers_.date;
  if (trimmed.starts_with("Reply-To:")) return &headers_.replyTo;
  if (trimmed.starts_with("To: ")) return &headers_.to;
  if (trimmed.starts_with("Cc:") || trimmed.starts_with("CC:") || trimmed.starts_with("cc:"))
    return &headers_.cc;
  return nullptr;
}

bool HeaderScanner::TakesFolded(std::string_view line, std::string_view trimmed) {
  if (!folding_ || !IsFoldedLine(line)) return false;
  const size_t start = trimmed.find_first_not_of(" \t");
  // An indented line that is itself of a known kind is no continuation; Add goes on to take it as
  // a header line.
  if (start == std::string_view::npos || KindOf(trimmed)) return false;
  folding_->folded.push_back({std::string(trimmed.substr(start)), lineNumber_, {}});
  headers_.lastHeaderLine = lineNumber_;
  return true;
}

namespace {

// The first letters of the kinds of line the scan takes, and of a folded line.
bool MayMatter(char first) {
  // A new kind in KindOf needs its first letter here, or Add passes over its lines. R also stands
  // for "Received:".
  switch (first) {
    case ' ':
    case '\t':
    case 'C':
    case 'D':
    case 'F':
    case 'N':
    case 'R':
    case 'S':
    case 'T':
    case 'c':
      return true;
    default:
      return false;
  }
}

}  // namespace

bool HeaderScanner::Add(std::string_view line) {
  if (headers_.Complete()) return false;
  // Counted before any line is passed over, so that the numbers match the item's lines.
  ++lineNumber_;
  // Most lines of a body, passed over without a look at their kind.
  if (!line.empty() && !MayMatter(line[0])) {
    // A line of another kind ends the folding, so its own continuations are not added to an
    // earlier To:, Cc: or Subject:.
    folding_ = nullptr;
    return true;
  }
  const std::string_view trimmed = Trim(line);
  if (TakesFolded(line, trimmed)) return true;
  folding_ = nullptr;
  if (trimmed.empty()) {
    // The count is of header lines, not of kinds, so a repeated Subject: counts again.
    if (headerCount_ > 2) headers_.blankLines.push_back(lineNumber_);
    return !headers_.Complete();
  }
  if (HeaderLine* kind = KindOf(trimmed)) {
    *kind = {std::string(trimmed), lineNumber_, {}};
    // The line has just replaced any earlier one of its kind together with that one's
    // continuations; new ones are collected afresh.
    if (kind == &headers_.to || kind == &headers_.cc || kind == &headers_.subject) folding_ = kind;
    ++headerCount_;
    headers_.lastHeaderLine = lineNumber_;
  } else if (fuzzy_ && trimmed.starts_with("Received:")) {
    // When this comes after the first blank line, BodyStart passes that blank over and takes the
    // second.
    headers_.lastHeaderLine = lineNumber_;
  }
  return true;
}

HeaderSummaryResult SummariseHeaders(const ItemHeaders& headers, bool longMode) {
  HeaderSummaryResult result;
  // The blanks bring the values to column 13: 6 + 6 here, 10 + 2 for Reply-To: and 4 + 8 for To:.
  result.date = headers.date.Present() ? Aligned(headers.date, 6, 6) : "(no Date:)";
  result.sender = Aligned(headers.from, 6, 6);
  result.replyAddress = Aligned(headers.replyTo, 10, 2);
  result.recipient = Aligned(headers.to, 4, 8);
  result.subject = Unfolded(headers.subject, Aligned(headers.subject, 9, 0));
  if (!headers.subject.Present() && !longMode) result.subject = kNoSubjectText;

  // Each slot shows the summary text, or in long mode the header line itself.
  auto slot = [&](const HeaderLine& header, const std::string& text) {
    if (longMode) return SummaryLine{header.Present() ? header.text : "", header.line, {}};
    return SummaryLine{text, header.line, {}};
  };
  // The recipient keeps the folded lines of its To: and the Cc: lines.
  auto recipient = [&]() {
    SummaryLine line = slot(headers.to, result.recipient);
    AppendFolded(line.more, headers.to, longMode);
    if (headers.cc.Present())
      line.more.push_back(slot(headers.cc, Aligned(headers.cc, 4, kValueColumn - 4)));
    AppendFolded(line.more, headers.cc, longMode);
    return line;
  };
  auto& slots = result.slots;
  slots[1] = slot(headers.date, result.date);
  if (!headers.newsgroups.Present()) {
    slots[2] = slot(headers.from, result.sender);
    slots[3] = recipient();
  } else {
    // Needs no aligning: "Newsgroups: " is itself 12 characters long.
    slots[2] = slot(headers.newsgroups, headers.newsgroups.text);
    slots[3] = headers.from.Present() ? slot(headers.from, result.sender) : recipient();
  }
  // With a Reply-To: the subject goes to slot 5; without one it takes slot 4, and slot 5 stays
  // empty.
  int next = 4;
  if (headers.replyTo.Present()) slots[next++] = slot(headers.replyTo, result.replyAddress);
  slots[next] = slot(headers.subject, result.subject);
  // Otherwise the continuations are already joined into result.subject.
  if (longMode) AppendFolded(slots[next].more, headers.subject, true);
  result.bodyStart = BodyStart(headers);
  return result;
}

void BuildHeaderSummary(Program& program, const ItemHeaders* scanned) {
  State& s = program.state;
  ClearHeaderFields(s);
  if (s.TypeHtml != TypeHtml::Off || s.ShowHeader == ShowHeader::All) {
    s.ShownLines = s.ItemLines;
    return;
  }
  // The change to DigestPart lasts in the state, and makes the test after the scan return before
  // any summary is built.
  if (s.TypeNewsMail && CurrentItemCutAtSeparator(s) && s.ShowHeader == ShowHeader::Summary)
    s.ShowHeader = ShowHeader::DigestPart;

  HeaderScanner scanner(s.TypeNewsMail != 0, s.TypeFuzzy != 0);
  const ItemHeaders headers = scanned ? *scanned : ScanLoadedLines(s, scanner);
  KeepRawHeaderFields(s, headers);
  s.ShownLines = s.ItemLines;
  if (!headers.Complete() || s.ShowHeader != ShowHeader::Summary) return;

  const HeaderSummaryResult summary = SummariseHeaders(headers, s.LongItem != 0);
  s.HdrDate = Cut(summary.date);
  s.HdrFrom = Cut(summary.sender);
  s.HdrReplyTo = Cut(summary.replyAddress);
  s.HdrSubject = Cut(summary.subject);
  for (int k = 1; k <= kSummarySlots; ++k) s.HeaderSummary[k] = summary.slots[k].text;
  const std::vector<SummaryLine> shown = ShownSummaryLines(summary);
  // Counts the Cc: and continuation lines too, so it can exceed the five slots, while
  // HeaderSummary holds only the slots' own texts.
  s.SummaryLines = static_cast<int>(shown.size());
  if (summary.bodyStart > 0 && summary.bodyStart >= s.SummaryLines)
    RearrangeItem(s, shown, summary.bodyStart);
}

}  // namespace tolvar
