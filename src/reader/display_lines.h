// Turning the lines of an item's file into the lines the viewer shows: form feeds removed,
// the replacement list applied, then cut at the display width or re-flowed into paragraphs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

std::string RemoveFormFeeds(std::string_view line);
// Each pair in order replaces every occurrence of its from-text; the search for the next one
// goes on after the inserted text, so a to-text holding its own from-text does not loop.
std::string ApplyReplacements(std::string_view line, const std::vector<Replacement>& pairs);

struct DisplayRules {
  int width = 80;                         // DisplayWidth, at least 1
  bool wrap = false;                      // WrapLines
  bool textSource = false;                // text keeps no header lines and no "." paragraph ends
  std::vector<Replacement> replacements;  // empty when the list is not active
};

// Builds the display lines of one item, fed one file line at a time. At most `capacity`
// lines are kept; a line beyond them makes the builder full, and what it holds then is no
// longer the whole item (the caller shows the item from the file instead).
class DisplayLines {
 public:
  DisplayLines(DisplayRules rules, size_t capacity);

  // One file line without its ending. False once the builder is full.
  bool Add(std::string_view fileLine);
  // After the last line: a wrapped item's unfinished line is stored. False when full.
  bool Finish();

  bool Full() const { return full_; }
  // The display lines, 0-based, in order.
  std::vector<std::string>& Lines() { return lines_; }

 private:
  void Store(std::string_view line);
  void StoreUnlessBlank(std::string_view line);
  void AddCut(const std::string& line);
  void AddWrapped(const std::string& line);
  bool KeepsHeaderWhole(std::string_view line) const;
  void EndParagraph(std::string_view closingLine);
  void Break(std::string_view text);

  DisplayRules rules_;
  size_t width_;
  size_t capacity_;
  std::vector<std::string> lines_;
  std::string carry_;  // wrapping: the unfinished display line, joined with the next file line
  bool full_ = false;
};

}  // namespace tolvar
