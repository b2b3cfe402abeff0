// The splitting pass: lines of a source in, items out. Knows where items begin and end in
// News/Mail folders ("." lines, and digest parts at the configured separator), fuzzy mail
// files (header blocks of three or more lines), mbox files (postmark lines at the start or
// after an empty line, and nowhere else) and file series (one item per file), and keeps the
// header lines an item's index record is made from.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "mailfile/index_format.h"
#include "platform/line_reader.h"
#include "state/source_type.h"

namespace tolvar {

// One finished item; its header lines stay with the splitter and are lent to the hook.
struct SplitItem {
  int number = 0;
  int64_t position = 1;  // 1-based byte position of its first line
  bool cutAtSeparator = false;
  int64_t lineCount = 0;
};

class ItemSplitter {
 public:
  struct Hooks {
    // The separator was found: true to cut this mail's digest parts at it.
    std::function<bool()> useSeparator;
    // An item is finished.
    std::function<void(const SplitItem& item, const RememberedHeaders& headers)> itemDone;
  };

  // Numbering starts at `firstItem`, whose first line is at `firstPosition` (1-based).
  ItemSplitter(SplitType type, std::string separator, Hooks hooks, int firstItem = 1,
               int64_t firstPosition = 1);

  // One line without its ending; `next` is the 0-based position after its ending.
  void Line(std::string_view line, int64_t next) {
    ++lineCount_;
    lineStart_ = lineEnd_;
    lineEnd_ = next;
    // Most lines are body lines in which only a "." line can end the item.
    if (plainBody_ && !(line.size() == 1 && line[0] == '.')) return;
    ExamineLine(line, next);
  }
  // The next line of `reader`, and before it, in a body where only a "." line can end the
  // item, the lines that cannot, passed over at once; false at the end of the file.
  bool ReadLine(LineReader& reader) {
    if (plainBody_) lineCount_ += reader.PassLinesUpTo('.');
    if (mboxBody_) PassMboxBody(reader);
    std::string_view line;
    if (!reader.NextView(line)) return false;
    Line(line, reader.Position());
    return true;
  }
  // The end of the file: a series member is one item (the next member's items start at
  // byte 1), and the last message of an mbox ends there.
  void EndOfFile();

  int CurrentItem() const { return current_; }
  // The separator as the pass leaves it (a declined one is given back).
  std::string Separator() const;

 private:
  void ExamineLine(std::string_view line, int64_t next);
  void SetInBody(bool inBody);
  void CountHeader(std::string_view line);
  void NewsMailLine(std::string_view line, int64_t next);
  void FuzzyLine(std::string_view line, int64_t next);
  void MboxLine(std::string_view line);
  // In an mbox body only a line that begins with "F" (after an empty line) can begin the next
  // message: the others are passed over at once.
  void PassMboxBody(LineReader& reader);
  // The current mbox message ends; the next one starts at `nextPosition` (1-based).
  void EndMboxMessage(int64_t nextPosition, bool endsWithEmptyLine);
  void AskSeparator(std::string_view line);
  // Hands the current item over; the next one starts at `nextPosition` (1-based).
  void Emit(bool cut, int64_t nextPosition);
  void ForgetHeaders(bool keepNewsgroups);

  SplitType type_;
  std::string separator_;
  std::string savedSeparator_;
  Hooks hooks_;
  int current_;
  int64_t position_;  // first line of the current item (1-based)
  RememberedHeaders headers_;
  int headerCount_ = 0;
  bool inBody_ = false;
  int64_t lineCount_ = 0;
  int64_t candidate_ = 1;      // fuzzy: where the next item would begin (1-based)
  int separatorState_ = 0;     // 0 not asked, 1 in use for this mail, 2 declined for it
  bool plainBody_ = false;     // in a body, and no separator to look for
  bool mboxBody_ = false;      // in the body of an mbox message
  int64_t lineStart_ = 0;      // 0-based position of the line examined
  int64_t lineEnd_ = 0;        // and of the one after it
  bool afterEmpty_ = true;     // mbox: the line follows an empty line, or starts the file
  bool messageLines_ = false;  // mbox: the current message has a line
};

// The type a Mailfile is split as: Mail/fuzzy is read as an mbox when the file's first line
// is a postmark line; the other types as they are.
SplitType SplitForFirstLine(SplitType type, std::string_view firstLine);

}  // namespace tolvar
