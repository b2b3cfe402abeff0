/*
 * Decides the wording and placement of what a rewrite writes, working only on the values passed
 * in. An item's mark and the list action give its destination. For the end of an item, ReadItemEnd
 * splits the final bytes into lines and records their shape, and DotLineAfter turns that into the
 * text to append. The remaining functions build headers, file names and messages, the messages all
 * passing through LeafMessage so that they show only the last part of a name.
 */
#include "rewrite/rewrite_text.h"

#include <algorithm>

#include "mailfile/index_format.h"
#include "program/frame.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

std::string TwoDigits(int value) {
  // Keeps the result at two digits: 120 becomes "99" and -3 becomes "00".
  value = std::clamp(value, 0, 99);
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

// Everything up to and including the first blank removed; empty when there is no blank.
std::string_view AfterFirstBlank(std::string_view text) {
  const size_t blank = text.find(' ');
  return blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
}

struct Line {
  std::string_view text, ending;
};

// The lines of `bytes` with their ends: CR LF, a lone LF or a lone CR.
std::vector<Line> LinesOf(std::string_view bytes) {
  // The views point into bytes, which must outlive them. A final line end adds no empty line after
  // it: "a", CR LF, LF, "b" gives "a", an empty line and "b" without an end.
  std::vector<Line> lines;
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t stop = bytes.find_first_of("\r\n", at);
    if (stop == std::string_view::npos) {
      lines.push_back({bytes.substr(at), {}});
      break;
    }
    const size_t endLength =
        bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n' ? 2 : 1;
    lines.push_back({bytes.substr(at, stop - at), bytes.substr(stop, endLength)});
    at = stop + endLength;
  }
  return lines;
}

}  // namespace

ItemDestination DestinationOf(ListAction listAction, ItemMark mark) {
  const bool deleted = mark == ItemMark::Delete;
  const bool kept = mark == ItemMark::Keep;
  switch (listAction) {
    case ListAction::DropDeletedAndLeave:
    case ListAction::DropDeletedAndReload:
      return deleted ? ItemDestination::Dropped : ItemDestination::NewMailfile;
    case ListAction::OnlyKeptAndLeave:
    case ListAction::OnlyKeptAndReload:
      return kept ? ItemDestination::NewMailfile : ItemDestination::Dropped;
    case ListAction::JoinAndLeave:
      return deleted ? ItemDestination::Dropped : ItemDestination::Target;
    // The one action that uses all three destinations: unmarked and replied items stay in the new
    // Mailfile.
    case ListAction::ExtractKeptAndReload:
      if (deleted) return ItemDestination::Dropped;
      return kept ? ItemDestination::Target : ItemDestination::NewMailfile;
    case ListAction::None:
      break;
  }
  return ItemDestination::NewMailfile;
}

bool JoinsTarget(ListAction listAction) {
  // Has to name the same actions for which DestinationOf can return Target.
  return listAction == ListAction::JoinAndLeave || listAction == ListAction::ExtractKeptAndReload;
}

std::string RewrittenHeader(std::string_view oldHeader, int64_t recordedSize,
                            std::string_view builtDescription) {
  // For "* 12000 My mail" the first cut leaves "12000 My mail" and the second "My mail". A header
  // with fewer than two blanks leaves nothing, so the built description is used.
  std::string_view description = AfterFirstBlank(AfterFirstBlank(oldHeader));
  if (Trim(description).empty()) description = builtDescription;
  return FixedField("*" + PrintedNumber(recordedSize) + std::string(description), kIndexLineWidth);
}

std::string BuiltDescription(SourceType type, std::string_view fileName,
                             const std::string& seriesDirectory, const std::string& pattern) {
  switch (type) {
    case SourceType::NewsMail:
      return NewsMailDescription(fileName);
    case SourceType::Fuzzy:
      return FuzzyDescription(fileName);
    case SourceType::Series:
      return SeriesDescription(seriesDirectory, pattern);
    case SourceType::Html:
      return {};
  }
  return {};
}

ItemEnd ReadItemEnd(std::string_view bytes, bool whole) {
  std::vector<Line> lines = LinesOf(bytes);
  // The bytes may begin in the middle of a line, or between a CR and its LF, so the first piece
  // could pass for a line it is not.
  if (!whole && !lines.empty()) lines.erase(lines.begin());
  ItemEnd end;
  end.lines = static_cast<int>(lines.size());
  const size_t last = lines.size();
  // Taking the smaller of the two keeps the unsigned subtraction from wrapping: five lines check
  // indexes 2 to 4, two lines check 0 and 1.
  for (size_t i = last - std::min<size_t>(last, 3); i < last; ++i)
    end.dotLine = end.dotLine || lines[i].text == ".";
  if (last >= 1) {
    const Line& line = lines[last - 1];
    end.lastEnding = line.ending;
    end.lastIsDot = line.text == ".";
    end.lastEmpty = line.text.empty();
    end.lastLineBytes = static_cast<int64_t>(line.text.size() + line.ending.size());
  }
  if (last >= 2) {
    end.earlierEnding = lines[last - 2].ending;
    end.earlierEmpty = lines[last - 2].text.empty();
  }
  return end;
}

std::string DotLineAfter(const ItemEnd& end) {
  if (end.lines == 0 || end.dotLine) return {};
  // An item ending in "text" and LF gets "." and LF. One whose last line has no end, after a line
  // ended by CR LF, gets CR LF, "." and CR LF.
  if (!end.lastEnding.empty()) return "." + end.lastEnding;
  const std::string ending = end.earlierEnding.empty() ? "\r\n" : end.earlierEnding;
  return ending + "." + ending;
}

std::string SeriesMailfileName(const DosDateTime& date, int digit) {
  // 7 March 2024 with digit 2 gives "M_070324.2".
  return "M_" + TwoDigits(date.day) + TwoDigits(date.month) + TwoDigits(date.year % 100) + "." +
         std::to_string(digit);
}

std::string ShownLeaf(std::string_view name) {
  // Without a backslash rfind returns npos, and adding 1 wraps it to 0, so the whole name is
  // shown.
  return ShownName(name.substr(name.rfind('\\') + 1));
}

std::string LeafMessage(std::string_view words, std::string_view name) {
  return MessageWithNames(words, {ShownLeaf(name)});
}

std::string Unreadable(std::string_view name) {
  return LeafMessage("{} cannot be read: nothing written", name);
}

std::string LockRefusal(LockStatus status, std::string_view name, std::string_view undone) {
  // Any status but Held gets the second wording, so call this only after a lock was refused.
  const std::string why = status == LockStatus::Held ? " is locked by another program: "
                                                     : " cannot be locked (write-protected?): ";
  return LeafMessage("{}" + why + std::string(undone), name);
}

}  // namespace tolvar
