// Telling an HTML page from plain text by its first lines.
#pragma once

#include <string_view>

#include "platform/dos_files.h"

namespace tolvar {

// Fed a text in pieces. A line ends at a CR or a LF (the ending belongs to the line); a line
// that holds more than its ending counts, and only the first ten counted lines are looked
// at. A counted line marks the text as HTML when, after its leading blanks, it starts with
// "<" and holds "<HTML" or "<HEAD" in any letter case. A Ctrl+Z ends the text.
class HtmlSniffer {
 public:
  static constexpr int kLinesExamined = 10;

  // False once the verdict is in, so that later bytes need not be read.
  bool Feed(std::string_view bytes);
  bool IsHtml() const { return html_; }

 private:
  enum class LineStart { Blanks, Tag, Other };
  void Take(char c);
  void EndLine();

  int countedLines_ = 0;
  bool done_ = false;
  bool html_ = false;
  bool lineHasText_ = false;
  LineStart start_ = LineStart::Blanks;
  // The last characters of a line that starts with "<", upper-cased, newest last.
  char recent_[5] = {};
};

bool LooksLikeHtml(std::string_view text);
// The file's first lines look like HTML; a file that cannot be read does not.
bool FileLooksLikeHtml(const DosFiles& files, std::string_view name);

}  // namespace tolvar
