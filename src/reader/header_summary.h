// The header summary of the displayed item: up to five aligned lines (date, sender or
// newsgroups, recipient, reply address, subject) shown in place of the item's header, and
// the header fields a reply is addressed from.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "program/program.h"

namespace tolvar {

inline constexpr int kSummarySlots = 5;
// The summary's subject line, and HdrSubject, of an item without a Subject line.
inline constexpr std::string_view kNoSubjectText = "(no Subject:)";

// A recognised header line of the item, trimmed, and its line number (1-based; 0 = none);
// for the To:, Cc: and Subject: lines, their folded continuation lines too.
struct HeaderLine {
  std::string text;
  int line = 0;
  std::vector<HeaderLine> folded;
  bool Present() const { return line > 0; }
};

// What the scan of an item's lines found.
struct ItemHeaders {
  HeaderLine date, from, to, cc, subject, replyTo, newsgroups;
  int lastHeaderLine = 0;
  // The first blank lines seen after at least three header lines; at most two.
  std::vector<int> blankLines;
  // Only an item with two such blank lines is summarised.
  bool Complete() const { return blankLines.size() == 2; }
};

// Scans an item line by line from line 1. A line counts as a header line when, trimmed, it
// begins (exact case) with "Subject:", "From:", "Date:", "Reply-To:", "To: " or, in Mail/News
// items, "Newsgroups:", or with "Cc:", "CC:" or "cc:"; a later line of a kind replaces an earlier
// one. The lines folded after a To:, Cc: or Subject: line belong to it, and move the last
// header line. In fuzzy items a "Received:" line moves the last header line without counting.
class HeaderScanner {
 public:
  HeaderScanner(bool newsMail, bool fuzzy) : newsMail_(newsMail), fuzzy_(fuzzy) {}
  // The next line of the item. False once the scan is complete.
  bool Add(std::string_view line);
  const ItemHeaders& Headers() const { return headers_; }

 private:
  HeaderLine* KindOf(std::string_view trimmed);
  // The line is a continuation of the To:, Cc: or Subject: line before it.
  bool TakesFolded(std::string_view line, std::string_view trimmed);

  bool newsMail_;
  HeaderLine* folding_ = nullptr;  // the line continuation lines are taken into
  bool fuzzy_;
  ItemHeaders headers_;
  int lineNumber_ = 0;
  int headerCount_ = 0;
};

// One line of the summary: its text (empty = not shown) and the item line it stands for (0
// for a text the summary makes up, such as "(no Date:)"), and the lines shown after it: a
// folded To:'s continuations, the Cc: line and its own.
struct SummaryLine {
  std::string text;
  int line = 0;
  std::vector<SummaryLine> more;
};

// The summary of a complete scan.
struct HeaderSummaryResult {
  std::array<SummaryLine, kSummarySlots + 1> slots;  // 1..5 in display order; 0 unused
  // The aligned texts the reply uses: "Date:" and "From:" values from column 13, ...
  std::string date, sender, recipient, replyAddress, subject;
  int bodyStart = 0;  // the blank line the body is shown from; 0 = none fits
};

// Builds the summary; its texts are whole (the screen cuts them once their encoded words are
// decoded, and the Hdr fields keep 80 characters). A folded Subject: is one line, its
// continuations joined on; the recipient keeps every line of a folded To: and Cc:, each
// continuation aligned with the values. In long mode the item's own header lines are shown
// (their texts and line numbers fill the slots, every continuation a line of its own) and a
// missing subject is not made up.
HeaderSummaryResult SummariseHeaders(const ItemHeaders& headers, bool longMode);

// Puts `summary` at lines 1, 2, ... of the 1-based `lines` (ItemText, LineOffset or a
// vector) and the lines bodyStart .. itemLines after it; returns the last line moved. The
// table keeps at least itemLines entries; entries after the moved ones are left empty.
template <class Table>
int PlaceSummaryFirst(Table& lines, int itemLines,
                      const std::vector<typename Table::value_type>& summary, int bodyStart) {
  const int last = std::min<int>(itemLines, static_cast<int>(lines.size()) - 1);
  return static_cast<int>(PlaceFront(lines, summary, static_cast<size_t>(std::max(bodyStart, 1)),
                                     static_cast<size_t>(std::max(last, 0)),
                                     static_cast<size_t>(std::max(itemLines, 0))));
}

// The current item was ended by the configured separator (a digest part).
bool CurrentItemCutAtSeparator(const State& s);
// Empties the Hdr fields and HeaderSummary; SummaryLines 0.
void ClearHeaderFields(State& s);

// Applies the summary to the loaded item: sets ShownLines, SummaryLines, HeaderSummary,
// ItemHeaderLines and the Hdr fields, and rearranges ItemText (or, in long mode, LineOffset).
// ItemText is scanned; a long item's lines are not in memory, so its loader hands in what a
// HeaderScanner found as it read them (`scanned`). Text sources and ShowHeader All show
// every line. A digest part (a Mail/News item ended by the separator) sets ShowHeader
// DigestPart and is shown whole too.
void BuildHeaderSummary(Program& program, const ItemHeaders* scanned = nullptr);

}  // namespace tolvar
