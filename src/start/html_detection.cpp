/*
 * Judges by its first lines whether a text is HTML. HtmlSniffer takes one character at a time and
 * keeps its state between calls, so a tag split over two blocks is still found. FileLooksLikeHtml
 * stops reading as soon as Feed returns false.
 */
#include "start/html_detection.h"

#include <algorithm>
#include <vector>

namespace tolvar {
namespace {

constexpr char kCtrlZ = 26;
constexpr size_t kReadBlock = 16 * 1024;

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool HtmlSniffer::Feed(std::string_view bytes) {
  for (char c : bytes) {
    if (done_) break;
    Take(c);
  }
  return !done_;
}

void HtmlSniffer::Take(char c) {
  if (c == kCtrlZ) {
    done_ = true;
    return;
  }
  // For a CR LF pair the LF ends a second, empty line, which EndLine does not count.
  if (c == '\r' || c == '\n') {
    EndLine();
    return;
  }
  // Set before blanks are skipped, so a line of blanks alone counts as well.
  lineHasText_ = true;
  if (start_ == LineStart::Other) return;
  if (start_ == LineStart::Blanks) {
    if (c == ' ') return;
    // The first character that is not a blank decides for the whole line; a "<" goes on into the
    // window below.
    start_ = c == '<' ? LineStart::Tag : LineStart::Other;
  }
  if (start_ != LineStart::Tag) return;
  // Drops the oldest character to make room for the new one, so the tag may stand anywhere in the
  // line.
  std::rotate(recent_, recent_ + 1, recent_ + sizeof recent_);
  recent_[sizeof recent_ - 1] = Upper(c);
  const std::string_view last(recent_, sizeof recent_);
  if (last == "<HTML" || last == "<HEAD") html_ = done_ = true;
}

void HtmlSniffer::EndLine() {
  if (lineHasText_ && ++countedLines_ == kLinesExamined) done_ = true;
  lineHasText_ = false;
  start_ = LineStart::Blanks;
  // Emptied so that a tag cannot be pieced together from two lines.
  std::fill(recent_, recent_ + sizeof recent_, '\0');
}

bool LooksLikeHtml(std::string_view text) {
  HtmlSniffer sniffer;
  sniffer.Feed(text);
  return sniffer.IsHtml();
}

bool FileLooksLikeHtml(const DosFiles& files, std::string_view name) {
  OpenedFile opened = files.OpenRead(name);
  if (opened.error != dos_error::kNone) return false;
  HtmlSniffer sniffer;
  std::vector<char> block(kReadBlock);
  for (;;) {
    const int64_t got = opened.file.Read(block.data(), block.size());
    // The end of the file and a read error end the loop alike; the verdict so far stands.
    if (got <= 0) break;
    if (!sniffer.Feed(std::string_view(block.data(), static_cast<size_t>(got)))) break;
  }
  return sniffer.IsHtml();
}

}  // namespace tolvar
