#include "reader/display_lines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "text/basic_text.h"
#include "text/shown_text.h"

namespace tolvar {
namespace {

constexpr char kFormFeed = 12;
// Wrapping keeps header lines whole only near the top of an item.
constexpr size_t kHeaderZoneLines = 79;
// The rest of a cut waits for the line feeds that each take one display line from it; a rest
// longer than this is cut at once, so that a huge line costs bounded memory.
constexpr size_t kHeldRest = 256 * 1024;
// The consumed front of a head is dropped once it is this large and more than half of it.
constexpr size_t kCompactAfter = 4096;

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }
bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == text.npos; }

constexpr uint64_t kOnes = 0x0101010101010101;
constexpr uint64_t kHighBits = 0x8080808080808080;

// None of the eight bytes is a tab, a line feed, 11 or a form feed (9 to 12).
bool NoTabNorFeed(uint64_t word) {
  const uint64_t low = word & ~kHighBits;
  const uint64_t from9 = low + kOnes * (0x80 - 9);    // the top bit set where a byte is 9 or more
  const uint64_t from13 = low + kOnes * (0x80 - 13);  // and where it is 13 or more
  return (from9 & ~from13 & ~word & kHighBits) == 0;
}

// No byte is a tab, a line feed, 11 or a form feed, eight bytes looked at a step (the last
// eight of a longer text last). Then the text takes at most a column for each byte in every
// encoding: a character of several bytes takes two columns at most.
bool NoTabNorFeed(std::string_view text) {
  uint64_t word = 0;
  if (text.size() < 8) {
    std::memcpy(&word, text.data(), text.size());  // the zeros after it are none of them
    return NoTabNorFeed(word);
  }
  for (size_t pos = 0; pos + 8 <= text.size(); pos += 8) {
    std::memcpy(&word, text.data() + pos, 8);
    if (!NoTabNorFeed(word)) return false;
  }
  std::memcpy(&word, text.data() + text.size() - 8, 8);
  return NoTabNorFeed(word);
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

std::string ApplyReplacements(std::string_view line, const std::vector<Replacement>& pairs,
                              size_t maxLength) {
  std::string out(line);
  for (const Replacement& pair : pairs) {
    size_t hit = out.find(pair.from);
    if (hit == out.npos) continue;
    std::string replaced;
    size_t pos = 0;
    for (; hit != out.npos && replaced.size() < maxLength; hit = out.find(pair.from, pos)) {
      replaced.append(out, pos, hit - pos);
      replaced += pair.to;
      pos = hit + pair.from.size();
    }
    if (replaced.size() < maxLength) replaced.append(out, pos);
    if (replaced.size() > maxLength) replaced.resize(maxLength);
    out = std::move(replaced);
  }
  if (out.size() > maxLength) out.resize(maxLength);
  return out;
}

DisplayLines::DisplayLines(DisplayRules rules, size_t capacity, size_t memory)
    : rules_(std::move(rules)),
      width_(static_cast<size_t>(std::max(rules_.width, 1))),
      capacity_(capacity),
      lines_(1, memory) {}

bool DisplayLines::StoredPlain(std::string_view text) {
  if (rules_.wrap || !rules_.replacements.empty() || text.size() > width_ || !NoTabNorFeed(text))
    return false;
  header_.Add(text);
  Store(text);
  if (header_.Open()) headerLines_ = Count();
  return true;
}

bool DisplayLines::Add(std::string_view text, bool lineGoesOn) {
  if (full_) return false;
  // Most lines of most items: one line, nothing to measure but its length.
  if (!inLine_ && !lineGoesOn && StoredPlain(text)) return !full_;
  if (!inLine_) {
    replaceRoom_ = kReplacementRoomLines * width_;
    lineBegun_ = false;
  }
  inLine_ = lineGoesOn;
  std::string line = RemoveFormFeeds(text);
  JoinHeld(line, lineGoesOn);
  if (!line.empty() && !rules_.replacements.empty()) line = Replaced(line);
  const bool firstPart = !lineBegun_;
  if (firstPart) {
    // The front of a line in parts waits until it is longer than a display line: then it is
    // treated as that whole line would be (a header line, a paragraph end, text to break).
    lineFront_ += line;
    if (lineGoesOn && !FrontLongerThanALine()) return true;
    line = std::move(lineFront_);
    lineFront_.clear();
    lineBegun_ = true;
    header_.Add(line);
  }
  if (rules_.wrap) {
    AddWrapped(line, firstPart, lineGoesOn);
  } else {
    AddCut(line);
    if (!lineGoesOn) EndCutLine();
  }
  if (!lineGoesOn && header_.Open()) headerLines_ = Count();
  return !full_;
}

bool DisplayLines::Finish() {
  if (inLine_) Add({}, false);
  if (rules_.wrap && !carry_.empty()) {
    if (carryLead_ > 0)
      StoreUnlessBlank(carry_, carryLead_);
    else
      Store(carry_);
  }
  carry_.clear();
  return !full_;
}

void DisplayLines::JoinHeld(std::string& text, bool lineGoesOn) {
  if (rules_.encoding != TextEncoding::kUtf8) return;
  if (!held_.empty()) {
    text.insert(0, held_);
    held_.clear();
  }
  if (!lineGoesOn) return;
  const size_t from = text.size() > kMaxCharBytes ? text.size() - kMaxCharBytes : 0;
  for (size_t pos = from; pos < text.size(); ++pos) {
    bool complete = true;
    Utf8SequenceLength(text, pos, &complete);
    if (!complete) {
      held_ = text.substr(pos);
      text.resize(pos);
      return;
    }
  }
}

bool DisplayLines::FrontLongerThanALine() const {
  // Long enough to tell a header line by its field name, and a line's part in its paragraph.
  return lineFront_.size() > kMaxFieldName &&
         (!rules_.wrap || lineFront_.size() >= kParagraphLineFront) && LongerThanALine(lineFront_);
}

bool DisplayLines::LongerThanALine(std::string_view text) const {
  return Fit(text).bytes < text.size();
}

ColumnFit DisplayLines::Fit(std::string_view text, size_t start) const {
  return FitColumns(text, rules_.encoding, width_, start);
}

size_t DisplayLines::LineBytes(std::string_view text) const { return PieceBytes(text, 0); }

size_t DisplayLines::PieceBytes(std::string_view text, size_t start) const {
  const size_t bytes = Fit(text, start).bytes;
  if (bytes > 0 || text.empty()) return bytes;
  size_t pos = 0;
  DecodeChar(text, pos, rules_.encoding);  // one character wider than the room left
  return pos;
}

std::string DisplayLines::Replaced(std::string_view text) {
  std::string out = ApplyReplacements(text, rules_.replacements, text.size() + replaceRoom_);
  if (out.size() > text.size()) replaceRoom_ -= out.size() - text.size();
  return out;
}

void DisplayLines::Store(std::string_view line) {
  if (full_) return;
  if (Count() >= capacity_ || !lines_.push_back(line)) full_ = true;
}

void DisplayLines::StoreUnlessBlank(std::string_view line, size_t lead) {
  if (line.size() > lead && !IsBlank(line.substr(lead))) Store(line);
}

// Text is cut into display lines of the width, one head (the text up to a line feed) at a
// time. A head that fits is stored; a longer one gives one display line, and its rest waits,
// carriage returns in front of it dropped, to begin the next head. Carriage returns and line
// feeds that follow a line feed are dropped.
void DisplayLines::AddCut(std::string_view text) {
  size_t lineFeed = text.find('\n');
  for (size_t pos = 0; pos < text.size() && !full_;) {
    const char c = text[pos];
    if (skip_ == Skip::LineBreaks ? IsLineBreak(c) : skip_ == Skip::CarriageReturns && c == '\r') {
      ++pos;
      continue;
    }
    skip_ = Skip::None;
    if (c == '\n') {
      EndHead();
      ++pos;
      continue;
    }
    if (!cutInHead_ && !HeadTakes(text.substr(pos))) {
      StoreHead();
      cutInHead_ = true;
      skip_ = Skip::CarriageReturns;
      continue;
    }
    if (lineFeed < pos) lineFeed = text.find('\n', pos);
    size_t stop = std::min(lineFeed, text.size());
    if (!cutInHead_) {
      const std::string_view segment = text.substr(pos, stop - pos);
      ColumnFit fit = Fit(segment, headColumns_);
      if (fit.bytes == 0) fit = {LineBytes(segment), width_};  // wider than the whole width
      stop = pos + fit.bytes;
      headColumns_ = fit.column;
    }
    head_.append(text.substr(pos, stop - pos));
    pos = stop;
    if (head_.size() - headStart_ > kHeldRest) {
      while (head_.size() - headStart_ > kHeldRest / 2 && !full_) CutHeadFront();
    }
  }
}

// The head has room for the character that `text` begins with; an empty head takes any.
bool DisplayLines::HeadTakes(std::string_view text) const {
  if (head_.size() == headStart_) return true;
  const ShownChars::Next next = ShownChars(text, rules_.encoding, width_, headColumns_).Peek();
  return headColumns_ + next.columns <= width_;
}

// At a line feed: a head without a cut is stored; the rest of a cut waits for the next text,
// and is cut at once when it alone is longer than the width.
void DisplayLines::EndHead() {
  if (!cutInHead_) StoreHead();
  cutInHead_ = RestLongerThanALine();
  if (cutInHead_) CutHeadFront();
  headColumns_ = cutInHead_ ? 0 : Fit(Rest()).column;
  skip_ = Skip::LineBreaks;
}

std::string_view DisplayLines::Rest() const { return std::string_view(head_).substr(headStart_); }

bool DisplayLines::RestLongerThanALine() const { return LongerThanALine(Rest()); }

void DisplayLines::StoreHead() {
  Store(Rest());
  head_.clear();
  headStart_ = 0;
  headColumns_ = 0;
  lineStored_ = true;
}

// The first display line of the head is stored; carriage returns in front of the rest go.
void DisplayLines::CutHeadFront() {
  const size_t bytes = LineBytes(Rest());
  Store(Rest().substr(0, bytes));
  headStart_ += bytes;
  while (headStart_ < head_.size() && head_[headStart_] == '\r') ++headStart_;
  if (headStart_ > kCompactAfter && 2 * headStart_ > head_.size()) {
    head_.erase(0, headStart_);
    headStart_ = 0;
  }
  lineStored_ = true;
}

// The rest of the file line is cut into display lines; an empty file line is stored as an
// empty display line.
void DisplayLines::EndCutLine() {
  while (RestLongerThanALine() && !full_) CutHeadFront();
  if (!Rest().empty() || !lineStored_) StoreHead();
  head_.clear();
  headStart_ = 0;
  headColumns_ = 0;
  cutInHead_ = false;
  skip_ = Skip::None;
  lineStored_ = false;
}

bool DisplayLines::KeepsHeaderWhole(std::string_view line) const {
  if (rules_.textSource || Count() >= kHeaderZoneLines) return false;
  if (header_.Open()) return true;
  for (std::string_view prefix : {"From:", "Date:", "Subject:", "Reply-To:", "Newsgroups:"}) {
    if (line.starts_with(prefix)) return true;
  }
  return false;
}

void DisplayLines::KeepHeaderPart(std::string_view text) {
  if (full_ || Count() == 0) return;
  const size_t kept = lines_.back().size();
  const size_t room = kHeaderLineBytesPerColumn * width_;
  if (kept < room && !lines_.AppendToLast(text.substr(0, room - kept))) full_ = true;
}

void DisplayLines::EndParagraph(std::string_view closingLine) {
  StoreUnlessBlank(carry_, carryLead_);
  carry_.clear();
  Store(closingLine);
  paragraphs_.EndParagraph();
}

// The paragraph before is shown; the display lines the new one goes on to begin with its
// quote prefix, unless that would take more than half of the width.
void DisplayLines::BeginParagraph(std::string_view prefix, std::string_view text, bool wholeLine) {
  StoreUnlessBlank(carry_, carryLead_);
  carry_.clear();
  continuation_ = 2 * prefix.size() <= width_ ? prefix : std::string_view();
  Place(std::string(text), 0, wholeLine);
}

void DisplayLines::AddWrapped(std::string_view text, bool firstPart, bool lineGoesOn) {
  if (!firstPart) {
    if (headerGoesOn_) {
      KeepHeaderPart(text);
    } else {
      Flow(text, false, false);
    }
    return;
  }
  headerGoesOn_ = false;
  const bool wholeLine = !lineGoesOn;
  if (wholeLine && text.empty()) {
    EndParagraph("");
    return;
  }
  if (KeepsHeaderWhole(text)) {
    // The paragraph before it is shown first, so that the lines keep their order; the
    // header line then fills a display line of its own.
    EndParagraph({});
    KeepHeaderPart(text);
    headerGoesOn_ = lineGoesOn;
    return;
  }
  if (wholeLine && !rules_.textSource && text == ".") {
    EndParagraph(".");
    return;
  }
  const ParagraphLine shaped = paragraphs_.Next(text);
  if (shaped.joins) {
    Flow(shaped.body, true, wholeLine);
  } else {
    BeginParagraph(shaped.prefix, text, wholeLine);
  }
}

// The text joins the carry, with a blank between them when it begins a new file line and
// neither side has one; a paragraph's display line that has nothing yet begins with its
// prefix.
void DisplayLines::Flow(std::string_view text, bool newLine, bool wholeLine) {
  const bool carried = !carry_.empty();
  std::string joined = carried ? std::move(carry_) : continuation_;
  const size_t lead = carried ? carryLead_ : continuation_.size();
  carry_.clear();
  if (newLine && carried && joined.back() != ' ' && !text.empty() && text.front() != ' ')
    joined += ' ';
  joined += text;
  Place(std::move(joined), lead, wholeLine);
}

// A whole line that still fits waits for the next line, so a paragraph flows on; a line in
// parts is longer than a display line.
void DisplayLines::Place(std::string text, size_t lead, bool wholeLine) {
  if (wholeLine && !LongerThanALine(text)) {
    carry_ = std::move(text);
    carryLead_ = lead;
  } else {
    Break(text, lead);
  }
}

// Words (each with its following blank) fill display lines up to the width; a word that
// does not fit starts the next line, one longer than the width is cut. Each line after the
// first begins with the paragraph's prefix. The unfinished last line becomes the carry.
void DisplayLines::Break(std::string_view text, size_t lead) {
  // The text begins with the prefix too, which its first line keeps as the others do.
  size_t pos = text.starts_with(continuation_) ? continuation_.size() : 0;
  std::string current(text.substr(0, pos));
  size_t currentColumns = pos;
  size_t bare = pos;  // the front of `current` that is the prefix alone
  auto nextLine = [&] {
    current = continuation_;
    currentColumns = bare = lead = continuation_.size();
  };
  size_t blank = text.find(' ');
  while (pos < text.size() && !full_) {
    if (blank != text.npos && blank < pos) blank = text.find(' ', pos);
    const size_t wordEnd = blank == text.npos ? text.size() : blank + 1;
    const std::string_view word = text.substr(pos, wordEnd - pos);
    const bool lastWord = blank == text.npos;
    if (current.size() == bare && Fit(word, currentColumns).bytes < word.size()) {
      const size_t bytes = PieceBytes(text.substr(pos), currentColumns);
      Store(current + std::string(text.substr(pos, bytes)));
      pos += bytes;
      continue;
    }
    // The column the word ends at; beyond the width when it does not fit.
    const ColumnFit fit = Fit(word, currentColumns);
    const size_t length = fit.bytes < word.size() ? width_ + 1 : fit.column;
    if (length < width_ || (lastWord && length == width_)) {
      current.append(word);
      currentColumns = length;
      pos = wordEnd;
    } else if (length == width_) {
      current.append(word);
      pos = wordEnd;
      StoreUnlessBlank(current, lead);
      nextLine();
    } else {
      StoreUnlessBlank(current, lead);
      nextLine();
    }
  }
  carry_ = std::move(current);
  carryLead_ = lead;
}

}  // namespace tolvar
