// Turning the lines of an item's file into the lines the viewer shows: form feeds removed,
// the replacement list applied, then cut at the display width or re-flowed into paragraphs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reader/header_block.h"
#include "state/line_table.h"
#include "text/paragraph_lines.h"
#include "text/shown_text.h"
#include "text/text_encoding.h"

namespace tolvar {

struct Replacement {
  std::string from;  // never empty
  std::string to;
};

// The pairs of the configured list as they are applied: trailing blanks removed from both
// texts, pairs whose from-text is then empty (a blank given by its code) left out. Reads
// entries 1..count of the two 1-based lists, as far as both reach.
std::vector<Replacement> UsableReplacements(const std::vector<std::string>& from,
                                            const std::vector<std::string>& to, int count);

// What the replacement list may add to one file line, in display lines of text: enough for
// any list of real use, and a list that keeps doubling a letter still ends at once.
inline constexpr size_t kReplacementRoomLines = 16;

std::string RemoveFormFeeds(std::string_view line);
// Each pair in order replaces every occurrence of its from-text; the search for the next one
// goes on after the inserted text, so a to-text holding its own from-text does not loop. The
// result is cut to `maxLength` characters.
std::string ApplyReplacements(std::string_view line, const std::vector<Replacement>& pairs,
                              size_t maxLength);

// What a header line kept whole keeps, in bytes per column of the width: enough for its
// encoded words to fill the screen's line once they are decoded.
inline constexpr size_t kHeaderLineBytesPerColumn = 16;

struct DisplayRules {
  int width = 80;                         // DisplayWidth, at least 1
  bool wrap = false;                      // WrapLines
  bool textSource = false;                // text keeps no header lines and no "." paragraph ends
  std::vector<Replacement> replacements;  // empty when the list is not active
  TextEncoding encoding = TextEncoding::kCp437;  // what the width counts: columns, not bytes
};

// Builds the display lines of one item, fed one file line at a time. At most `capacity`
// lines are kept, in a table that takes at most `memory` bytes; a line beyond them makes the
// builder full, and what it holds then is no longer the whole item (the caller shows the item
// from the file instead). A long file line may come in parts: it is shown as it would be whole,
// except that the replacement list does not find a from-text that spans two parts.
//
// The width counts columns as the screen shows the text: a character of several bytes takes
// its columns, and a tab reaches the next multiple of 8 columns of its display line (never
// beyond the width). The display lines keep the bytes as they are, tabs included. When
// wrapping, the lines of the item's header block (HeaderBlock) are each kept whole as one
// display line (which the screen cuts to the width; it stores enough of the line for encoded
// words to fill it), and so are the From:, Date:, Subject:, Reply-To: and Newsgroups: lines
// near the top; the rest is re-flowed, a paragraph of running text under one quote prefix at
// a time (ParagraphLines), each of its display lines beginning with that prefix.
class DisplayLines {
 public:
  DisplayLines(DisplayRules rules, size_t capacity, size_t memory = SIZE_MAX);

  // One file line without its ending, or a part of one: `lineGoesOn` says that the next text
  // added continues the same file line. The replacement list may lengthen a file line by at
  // most kReplacementRoomLines x the width; what it makes beyond that is cut. False once the
  // builder is full.
  bool Add(std::string_view text, bool lineGoesOn = false);
  // After the last line: a wrapped item's unfinished line is stored. False when full.
  bool Finish();

  bool Full() const { return full_; }
  // The display lines, from the first, that the item's header block gave.
  size_t HeaderLines() const { return headerLines_; }
  // The display lines in order from entry 1, as the item's table holds them (entry 0 is
  // empty), and how many there are.
  const LineTable& Lines() const { return lines_; }
  LineTable TakeLines() { return std::move(lines_); }
  size_t Count() const { return lines_.size() - 1; }

 private:
  // A whole line, cut and not replaced, of no more bytes than the width and without tabs and
  // feeds fits the width: it is stored as it is, which is what the general way would make of
  // it. False, with nothing done, for any other line.
  bool StoredPlain(std::string_view text);
  std::string Replaced(std::string_view text);
  // A UTF-8 sequence that the end of a part cuts in two waits for the next part.
  void JoinHeld(std::string& text, bool lineGoesOn);
  bool FrontLongerThanALine() const;
  bool LongerThanALine(std::string_view text) const;
  // The front of `text` that, begun at column `start`, fits the width (tabs that would reach
  // beyond it end at it).
  ColumnFit Fit(std::string_view text, size_t start = 0) const;
  // The bytes of the front of `text` that fills at most the width; at least one character.
  size_t LineBytes(std::string_view text) const;
  // The same for the rest of a display line from column `start` on.
  size_t PieceBytes(std::string_view text, size_t start) const;
  void Store(std::string_view line);
  // Stores the line unless it is blank after its first `lead` bytes.
  void StoreUnlessBlank(std::string_view line, size_t lead = 0);
  void AddCut(std::string_view text);
  bool HeadTakes(std::string_view text) const;
  void EndHead();
  std::string_view Rest() const;
  bool RestLongerThanALine() const;
  void StoreHead();
  void CutHeadFront();
  void EndCutLine();
  void AddWrapped(std::string_view text, bool firstPart, bool lineGoesOn);
  void BeginParagraph(std::string_view prefix, std::string_view text, bool wholeLine);
  void Flow(std::string_view text, bool newLine, bool wholeLine);
  // `lead`: the front of `text` that repeats the paragraph's prefix on a display line the
  // paragraph goes on to; such a line holding nothing but blanks after it is not shown.
  void Place(std::string text, size_t lead, bool wholeLine);
  bool KeepsHeaderWhole(std::string_view line) const;
  // Adds to the header line kept whole, as far as it keeps lines.
  void KeepHeaderPart(std::string_view text);
  void EndParagraph(std::string_view closingLine);
  void Break(std::string_view text, size_t lead);

  DisplayRules rules_;
  size_t width_;
  size_t capacity_;
  LineTable lines_;
  bool full_ = false;
  bool inLine_ = false;     // the last text added went on
  bool lineBegun_ = false;  // text of the current file line has been shown
  std::string lineFront_;   // the front of a line in parts, until it is long enough
  std::string held_;        // the start of a character the last part cut off
  size_t replaceRoom_ = 0;  // what the list may still add to the current file line
  HeaderBlock header_;      // the header fields the item begins with
  size_t headerLines_ = 0;
  // Cutting: the text of the current head from headStart_ on; after a cut, its rest.
  enum class Skip { None, CarriageReturns, LineBreaks };
  std::string head_;
  size_t headStart_ = 0;
  size_t headColumns_ = 0;   // the columns the head fills before its cut
  bool cutInHead_ = false;   // the head has given its display line
  Skip skip_ = Skip::None;   // what is dropped in front of the next text
  bool lineStored_ = false;  // the current file line has stored a display line
  // Wrapping: the unfinished display line, joined with the next file line; which lines are
  // joined, and the quote prefix that the display lines of the paragraph begin with.
  std::string carry_;
  size_t carryLead_ = 0;  // as Place's `lead`, for the carry
  ParagraphLines paragraphs_;
  std::string continuation_;
  bool headerGoesOn_ = false;  // the rest of a header line kept whole is not shown
};

}  // namespace tolvar
