/*
 * Takes a News/Mail or series item from a header phase, which counts header lines, into a body.
 * News/Mail items end at a "." line or an accepted separator, fuzzy items are handed over once
 * their header block is complete, and a series item ends with its file. Emit calls the hook before
 * it clears the headers, so the hook must copy what it wants to keep. plainBody_ is worked out in
 * SetInBody alone, so a change to separator_ must be followed by a call to it.
 */
#include "mailfile/item_splitter.h"

#include <algorithm>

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
      candidate_(firstPosition) {}

std::string ItemSplitter::Separator() const {
  return separatorState_ == 2 ? savedSeparator_ : separator_;
}

// A line equal to the one remembered does not count again, whereas each "Reply-" line does. In a
// fuzzy file a newsgroups line is remembered without counting.
void ItemSplitter::CountHeader(std::string_view line) {
  bool counts = false;
  if (line.starts_with("From:"))
    counts = Remember(headers_.from, line);
  else if (line.starts_with("To: "))
    counts = Remember(headers_.to, line);
  else if (line.starts_with("Subject:"))
    counts = Remember(headers_.subject, line);
  else if (line.starts_with("Date:"))
    counts = Remember(headers_.date, line);
  else if (line.starts_with("Newsgrou"))
    counts = Remember(headers_.newsgroups, line) && type_ != SplitType::Fuzzy;
  else if (line.starts_with("Reply-"))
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
  plainBody_ = inBody && type_ != SplitType::Fuzzy && separator_.empty();
}

void ItemSplitter::ExamineLine(std::string_view line, int64_t next) {
  if (type_ == SplitType::Fuzzy)
    FuzzyLine(line, next);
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

void ItemSplitter::EndOfFile() {
  if (type_ != SplitType::Series) return;
  Emit(false, 1);
}

}  // namespace tolvar
