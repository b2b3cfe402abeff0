#include "output/reply_quote.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "text/basic_text.h"
#include "text/paragraph_lines.h"

namespace tolvar {

// The lines of one quotation as they are written: the text carried over to the next source
// line (pending) and the output line being filled word by word. Each paragraph keeps the
// quote prefix its first line had, after the reply's own.
class ReplyQuotation::Lines {
 public:
  Lines(size_t lineLength, LineSink sink)
      : replyLength_(lineLength), length_(lineLength), sink_(std::move(sink)) {}

  void AddLine(std::string_view line) {
    const ParagraphLine shaped = paragraphs_.Next(line);
    if (!shaped.joins) StartParagraph(TrimLeft(shaped.prefix));
    // Running text loses its blanks at both ends; a pre-formatted line keeps its indent.
    std::string text(shaped.prose ? Trim(shaped.body) : TrimRight(shaped.body));
    if (text.empty()) {
      FlushPending();
      WriteEmpty();
      return;
    }
    if (!pending_.empty()) {
      if (pending_.back() != ' ') pending_ += ' ';
      text = std::move(pending_) + text;
      pending_.clear();
    }
    if (text.size() <= length_) {
      KeepOrWrite(std::move(text));
      return;
    }
    Break(std::move(text));
  }

  bool Finish() {
    FlushPending();
    return written_;
  }
  bool Written() const { return written_; }

 private:
  void Write(std::string_view text) {
    if (written_) written_ = sink_(std::string(kQuotePrefix) + prefix_ + std::string(text));
  }
  // An empty line: "> " alone, or "> " and the quote prefix without its last blank.
  void WriteEmpty() {
    if (written_) written_ = sink_(std::string(kQuotePrefix) + std::string(TrimRight(prefix_)));
  }
  // What came before is written under its own prefix; the text after the new one fills the
  // rest of the reply's line length, but never less than half of it.
  void StartParagraph(std::string_view prefix) {
    FlushPending();
    prefix_ = prefix;
    length_ =
        std::max(replyLength_ - std::min(prefix.size(), replyLength_), (replyLength_ + 1) / 2);
  }
  void FlushPending() {
    if (pending_.empty()) return;
    Write(pending_);
    pending_.clear();
  }
  void FlushLine() {
    Write(line_);
    line_.clear();
  }
  // A text that fits: written when it fills a line exactly, else carried over.
  void KeepOrWrite(std::string text) {
    if (text.size() == length_)
      Write(text);
    else
      pending_ = std::move(text);
  }

  // A text longer than a line, broken after blanks into lines.
  void Break(std::string text) {
    for (;;) {
      const size_t blank = text.find(' ');
      if (blank == std::string::npos) {
        CutWord(std::move(text));
        return;
      }
      const size_t word = blank + 1;  // the word and its blank
      if (line_.size() + word <= length_) {
        line_ += text.substr(0, word);
        text.erase(0, word);
        if (line_.size() == length_) FlushLine();
      } else if (line_.empty()) {
        Write(std::string_view(text).substr(0, length_));
        text.erase(0, length_);
      } else {
        FlushLine();
      }
      if (text.empty()) {
        pending_ = std::move(line_);
        line_.clear();
        return;
      }
      if (line_.empty() && text.size() <= length_) {
        KeepOrWrite(std::move(text));
        return;
      }
    }
  }

  // A text without blanks: the line so far, then the text in pieces of a line's length.
  void CutWord(std::string text) {
    if (!line_.empty()) FlushLine();
    size_t start = 0;
    while (text.size() - start > length_) {
      Write(std::string_view(text).substr(start, length_));
      start += length_;
    }
    KeepOrWrite(text.substr(start));
  }

  size_t replyLength_;
  size_t length_;  // of the text after the paragraph's prefix
  LineSink sink_;
  ParagraphLines paragraphs_;
  std::string prefix_;
  bool written_ = true;
  std::string pending_;
  std::string line_;
};

ReplyQuotation::ReplyQuotation(int lineLength, LineSink sink)
    : lines_(
          std::make_unique<Lines>(static_cast<size_t>(std::max(lineLength, 1)), std::move(sink))) {}

ReplyQuotation::~ReplyQuotation() = default;

bool ReplyQuotation::Add(std::string_view line) {
  lines_->AddLine(line);
  return lines_->Written();
}

bool ReplyQuotation::Finish() { return lines_->Finish(); }

}  // namespace tolvar
