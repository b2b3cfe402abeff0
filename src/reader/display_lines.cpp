#include "reader/display_lines.h"

#include <algorithm>
#include <utility>

#include "text/basic_text.h"

namespace tolvar {
namespace {

constexpr char kFormFeed = 12;
// Wrapping keeps header lines whole only near the top of an item.
constexpr size_t kHeaderZoneLines = 79;
// Consumed text at the front of the cut buffer is dropped once it is this large and more than
// half of the buffer, so that cutting a huge line stays linear.
constexpr size_t kCompactAfter = 4096;

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }
bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == text.npos; }

size_t SkipLineBreaks(std::string_view text, size_t pos) {
  while (pos < text.size() && IsLineBreak(text[pos])) ++pos;
  return pos;
}

// Where the text set aside after the line feed at `lineFeed` begins: a single line feed set
// aside is dropped, and leading carriage returns and line feeds are removed.
size_t SetAsideStart(std::string_view text, size_t lineFeed) {
  size_t start = lineFeed + 1;
  if (text.size() - start == 1 && text[start] == '\n') return text.size();
  return SkipLineBreaks(text, start);
}

}  // namespace

std::vector<Replacement> UsableReplacements(const std::vector<std::string>& from,
                                            const std::vector<std::string>& to, int count) {
  std::vector<Replacement> pairs;
  const size_t last =
      std::min({static_cast<size_t>(std::max(count, 0)), from.empty() ? 0 : from.size() - 1,
                to.empty() ? 0 : to.size() - 1});
  for (size_t i = 1; i <= last; ++i) {
    std::string_view fromText = TrimRight(from[i]);
    if (fromText.empty()) continue;
    pairs.push_back({std::string(fromText), std::string(TrimRight(to[i]))});
  }
  return pairs;
}

std::string RemoveFormFeeds(std::string_view line) {
  std::string out(line);
  out.erase(std::remove(out.begin(), out.end(), kFormFeed), out.end());
  return out;
}

std::string ApplyReplacements(std::string_view line, const std::vector<Replacement>& pairs) {
  std::string out(line);
  for (const Replacement& pair : pairs) {
    size_t hit = out.find(pair.from);
    if (hit == out.npos) continue;
    std::string replaced;
    size_t pos = 0;
    for (; hit != out.npos; hit = out.find(pair.from, pos)) {
      replaced.append(out, pos, hit - pos);
      replaced += pair.to;
      pos = hit + pair.from.size();
    }
    replaced.append(out, pos);
    out = std::move(replaced);
  }
  return out;
}

DisplayLines::DisplayLines(DisplayRules rules, size_t capacity)
    : rules_(std::move(rules)),
      width_(static_cast<size_t>(std::max(rules_.width, 1))),
      capacity_(capacity) {}

bool DisplayLines::Add(std::string_view fileLine) {
  if (full_) return false;
  std::string line = RemoveFormFeeds(fileLine);
  if (!line.empty() && !rules_.replacements.empty()) {
    line = ApplyReplacements(line, rules_.replacements);
  }
  if (rules_.wrap) {
    AddWrapped(line);
  } else {
    AddCut(line);
  }
  return !full_;
}

bool DisplayLines::Finish() {
  if (rules_.wrap && !carry_.empty()) Store(carry_);
  carry_.clear();
  return !full_;
}

void DisplayLines::Store(std::string_view line) {
  if (full_) return;
  if (lines_.size() >= capacity_) {
    full_ = true;
    return;
  }
  lines_.emplace_back(line);
}

void DisplayLines::StoreUnlessBlank(std::string_view line) {
  if (!IsBlank(line)) Store(line);
}

// A line feed inside the line ends a display line when the text before it fits the width;
// a longer text is cut at the width and its rest joins the text after the line feed. The
// pending text is the rest of a cut (`rest`, from `restStart`) followed by `text` from `pos`.
void DisplayLines::AddCut(const std::string& line) {
  std::string_view text = line;
  std::string rest;
  size_t restStart = 0;
  size_t pos = 0;
  while (!full_) {
    const size_t lineFeed = std::min(text.find('\n', pos), text.size());
    const size_t segment = rest.size() - restStart + (lineFeed - pos);
    if (segment <= width_) {
      std::string shown = rest.substr(restStart);
      shown.append(text.substr(pos, lineFeed - pos));
      Store(shown);
      if (lineFeed == text.size()) return;
      rest.clear();
      restStart = 0;
      pos = SetAsideStart(text, lineFeed);
      if (pos == text.size()) return;
      continue;
    }
    rest.append(text.substr(pos, lineFeed - pos));
    Store(std::string_view(rest).substr(restStart, width_));
    restStart = SkipLineBreaks(rest, restStart + width_);
    if (restStart > kCompactAfter && 2 * restStart > rest.size()) {
      rest.erase(0, restStart);
      restStart = 0;
    }
    pos = lineFeed == text.size() ? text.size() : SetAsideStart(text, lineFeed);
    if (restStart == rest.size() && pos == text.size()) return;
  }
}

bool DisplayLines::KeepsHeaderWhole(std::string_view line) const {
  if (rules_.textSource || lines_.size() >= kHeaderZoneLines) return false;
  for (std::string_view prefix : {"From:", "Date:", "Subject:", "Reply-To:", "Newsgroups:"}) {
    if (line.starts_with(prefix)) return true;
  }
  return false;
}

void DisplayLines::EndParagraph(std::string_view closingLine) {
  StoreUnlessBlank(carry_);
  carry_.clear();
  Store(closingLine);
}

void DisplayLines::AddWrapped(const std::string& line) {
  if (KeepsHeaderWhole(line)) {
    Store(std::string_view(line).substr(0, width_));
    return;
  }
  if (!rules_.textSource && line == ".") {
    EndParagraph(".");
    return;
  }
  if (line.empty()) {
    EndParagraph("");
    return;
  }
  std::string joined = std::move(carry_);
  carry_.clear();
  if (!joined.empty() && joined.back() != ' ' && line.front() != ' ') joined += ' ';
  joined += line;
  // A paragraph flows on: what still fits waits for the next line.
  if (joined.size() <= width_) {
    carry_ = std::move(joined);
  } else {
    Break(joined);
  }
}

// Words (each with its following blank) fill display lines up to the width; a word that
// does not fit starts the next line, one longer than the width is cut. The unfinished last
// line becomes the carry.
void DisplayLines::Break(std::string_view text) {
  std::string current;
  size_t pos = 0;
  size_t blank = text.find(' ');
  while (pos < text.size() && !full_) {
    if (blank != text.npos && blank < pos) blank = text.find(' ', pos);
    const size_t wordEnd = blank == text.npos ? text.size() : blank + 1;
    const size_t word = wordEnd - pos;
    const bool lastWord = blank == text.npos;
    if (current.empty() && word > width_) {
      Store(text.substr(pos, width_));
      pos += width_;
      continue;
    }
    const size_t length = current.size() + word;
    if (length < width_ || (lastWord && length == width_)) {
      current.append(text.substr(pos, word));
      pos = wordEnd;
    } else if (length == width_) {
      current.append(text.substr(pos, word));
      pos = wordEnd;
      StoreUnlessBlank(current);
      current.clear();
    } else {
      StoreUnlessBlank(current);
      current.clear();
    }
  }
  carry_ = std::move(current);
}

}  // namespace tolvar
