#include "mailfile/item_splitter.h"

#include <algorithm>

#include "mailfile/postmark.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

// Remembers a header line of a kind; true when it differs from the one remembered.
bool Remember(std::string& remembered, std::string_view line) {
  if (remembered == line) return false;
  remembered.assign(line);
  return true;
}

}  // namespace

ItemSplitter::ItemSplitter(SplitType type, std::string separator, Hooks hooks, int firstItem,
                           int64_t firstPosition)
    : type_(type),
      separator_(std::move(separator)),
      hooks_(std::move(hooks)),
      current_(firstItem),
      position_(firstPosition),
      candidate_(firstPosition),
      lineEnd_(firstPosition - 1) {}

std::string ItemSplitter::Separator() const {
  return separatorState_ == 2 ? savedSeparator_ : separator_;
}

void ItemSplitter::CountHeader(std::string_view line) {
  // An mbox message's header names are read in any letter case, as mail programs write them.
  const bool anyCase = type_ == SplitType::Mbox;
  auto is = [&](std::string_view prefix) {
    return anyCase ? StartsWithNoCase(line, prefix) : line.starts_with(prefix);
  };
  bool counts = false;
  if (is("From:"))
    counts = Remember(headers_.from, line);
  else if (is("To: "))
    counts = Remember(headers_.to, line);
  else if (is("Subject:"))
    counts = Remember(headers_.subject, line);
  else if (is("Date:"))
    counts = Remember(headers_.date, line);
  else if (is("Newsgrou"))
    counts = Remember(headers_.newsgroups, line) && type_ != SplitType::Fuzzy;
  else if (is("Reply-"))
    counts = true;
  if (counts) ++headerCount_;
}

// Emptied rather than replaced, so that the next item's lines reuse their room.
void ItemSplitter::ForgetHeaders(bool keepNewsgroups) {
  headers_.from.clear();
  headers_.to.clear();
  headers_.subject.clear();
  headers_.date.clear();
  if (!keepNewsgroups) headers_.newsgroups.clear();
  headerCount_ = 0;
}

void ItemSplitter::Emit(bool cut, int64_t nextPosition) {
  hooks_.itemDone(SplitItem{current_, position_, cut, lineCount_}, headers_);
  ++current_;
  position_ = nextPosition;
  lineCount_ = 0;
  SetInBody(false);
  // In a fuzzy file the newsgroups line carries over to later items until another one replaces it.
  ForgetHeaders(type_ == SplitType::Fuzzy);
}

void ItemSplitter::SetInBody(bool inBody) {
  inBody_ = inBody;
  plainBody_ =
      inBody && (type_ == SplitType::NewsMail || type_ == SplitType::Series) && separator_.empty();
  mboxBody_ = inBody && type_ == SplitType::Mbox;
}

void ItemSplitter::PassMboxBody(LineReader& reader) {
  bool lastEmpty = false;
  const int64_t passed = reader.PassLinesUpTo('F', lastEmpty);
  if (passed == 0) return;
  lineCount_ += passed;
  afterEmpty_ = lastEmpty;
  lineEnd_ = reader.Position();
}

void ItemSplitter::ExamineLine(std::string_view line, int64_t next) {
  if (type_ == SplitType::Fuzzy)
    FuzzyLine(line, next);
  else if (type_ == SplitType::Mbox)
    MboxLine(line);
  else
    NewsMailLine(line, next);
}

void ItemSplitter::AskSeparator(std::string_view line) {
  if (separatorState_ != 0 || separator_.empty() || TrimRight(line) != separator_) return;
  if (hooks_.useSeparator()) {
    separatorState_ = 1;
    return;
  }
  separatorState_ = 2;
  savedSeparator_ = std::move(separator_);
  separator_.clear();
  // separator_ is empty now, so the rest of this body can be passed over as plain.
  SetInBody(inBody_);
}

void ItemSplitter::NewsMailLine(std::string_view line, int64_t next) {
  AskSeparator(line);
  if (!inBody_) {
    CountHeader(line);
    if (line.empty()) {
      // With two headers counted, a blank line changes nothing: the count is kept, and a third
      // header further on completes the block at the next blank line.
      if (headerCount_ < 3) return;
      // Header lines drop out of the count; ten body lines and the closing "." give 11.
      lineCount_ = 0;
      SetInBody(true);
    }
  }
  if (type_ != SplitType::NewsMail) return;
  if (line == ".") {
    Emit(separatorState_ == 1, next + 1);
    // An answer holds for one mail. A declined separator comes back here and is asked about again
    // in the next.
    if (separatorState_ == 2) separator_ = std::move(savedSeparator_);
    savedSeparator_.clear();
    separatorState_ = 0;
    SetInBody(inBody_);
  } else if (separatorState_ == 1 && TrimRight(line) == separator_) {
    // The line that raised the question gets here too once it is accepted, so it already ends the
    // first part.
    Emit(true, next + 1);
  }
}

// An item begins at the last blank line before a header block of three or more lines, and
// its record is made when the block ends.
void ItemSplitter::FuzzyLine(std::string_view line, int64_t next) {
  if (!line.empty()) {
    CountHeader(line);
    return;
  }
  if (headerCount_ >= 3) {
    lineCount_ = std::max<int64_t>(0, lineCount_ - headerCount_);
    position_ = candidate_;
    Emit(false, candidate_);
    return;
  }
  // Too few headers: the block is dropped, and an item may begin right after this blank line. If
  // its ending stops at byte 200, the candidate is 201.
  candidate_ = next + 1;
  ForgetHeaders(true);
}

// A message begins at a postmark line that starts the file or follows an empty line, and
// nowhere else: what its body holds (a forwarded message, a quoted patch, a header block) never
// starts or hides one. Its record comes from its own header block, and its line count is its
// body's, without the empty line that parts it from the next message.
void ItemSplitter::MboxLine(std::string_view line) {
  // Empty lines where reading starts end the message before: an update may start at the empty
  // line after the last message indexed, the index recording one byte less than the rewrite.
  if (!messageLines_ && line.empty()) {
    position_ = lineEnd_ + 1;
    lineCount_ = 0;
    return;
  }
  const bool startsMessage = afterEmpty_ && IsPostmarkLine(line);
  if (startsMessage) {
    if (messageLines_) {
      --lineCount_;  // the postmark line is the next message's
      EndMboxMessage(lineStart_ + 1, true);
      lineCount_ = 1;
    }
    position_ = lineStart_ + 1;
  }
  afterEmpty_ = line.empty();
  messageLines_ = true;
  if (inBody_) return;
  if (line.empty()) {
    lineCount_ = 0;
    SetInBody(true);
  } else {
    CountHeader(line);
  }
}

void ItemSplitter::EndMboxMessage(int64_t nextPosition, bool endsWithEmptyLine) {
  if (inBody_ && lineCount_ > 0 && endsWithEmptyLine) --lineCount_;
  Emit(false, nextPosition);
}

void ItemSplitter::EndOfFile() {
  if (type_ == SplitType::Series) Emit(false, 1);
  if (type_ != SplitType::Mbox || !messageLines_) return;
  EndMboxMessage(lineEnd_ + 1, afterEmpty_);
  messageLines_ = false;
  afterEmpty_ = true;
}

SplitType SplitForFirstLine(SplitType type, std::string_view firstLine) {
  return type == SplitType::Fuzzy && IsPostmarkLine(firstLine) ? SplitType::Mbox : type;
}

}  // namespace tolvar
