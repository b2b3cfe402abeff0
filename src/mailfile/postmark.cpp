/*
 * Recognizes, builds and quotes the "From " lines that part the messages of an mbox. Recognition
 * and the reading of a Date: header share the same word, month and time parsers, which refuse odd
 * input instead of guessing. A new postmark joins an address and a date, each with a substitute
 * when the header gives none. FromQuoter works on a stream and carries its state from one Feed to
 * the next, so a line start cut between two blocks is still seen; Finish must follow the last
 * Feed.
 */
#include "mailfile/postmark.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "text/basic_text.h"

namespace tolvar {
namespace {

constexpr std::string_view kFrom = "From ";
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed",
                                                       "Thu", "Fri", "Sat"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// The words of a text, cut at blanks, tabs and commas.
std::vector<std::string_view> WordsOf(std::string_view text) {
  // The words are views into `text`, which must outlive them. A run of separators makes no empty
  // word: "Tue, 15" gives "Tue" and "15".
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && IsSeparator(text[at])) ++at;
    size_t end = at;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

bool AllDigits(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word)
    if (!IsDigit(c)) return false;
  return true;
}

// Expects digits only, which the callers test with AllDigits first.
int NumberOf(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// 1..12 for a month's name (its first three letters, any case); 0 for another word.
int MonthOf(std::string_view word) {
  if (word.size() < 3) return 0;
  for (size_t i = 0; i < kMonths.size(); ++i)
    if (EqualsNoCase(word.substr(0, 3), kMonths[i])) return static_cast<int>(i) + 1;
  return 0;
}

struct Time {
  int hour = 0, minute = 0, second = 0;
};

// "h:mm" or "hh:mm:ss".
std::optional<Time> TimeOf(std::string_view word) {
  const size_t colon = word.find(':');
  // A word without a colon is refused here too, as npos is greater than 2.
  if (colon == 0 || colon > 2 || !AllDigits(word.substr(0, colon))) return std::nullopt;
  std::string_view rest = word.substr(colon + 1);
  Time time{NumberOf(word.substr(0, colon)), 0, 0};
  if (rest.size() < 2 || !AllDigits(rest.substr(0, 2))) return std::nullopt;
  time.minute = NumberOf(rest.substr(0, 2));
  rest.remove_prefix(2);
  // For "08:12:31" the rest is now ":31"; for "8:12" it is empty and the seconds stay 0.
  if (rest.size() == 3 && rest[0] == ':' && AllDigits(rest.substr(1)))
    time.second = NumberOf(rest.substr(1));
  else if (!rest.empty())
    return std::nullopt;
  // Second 60 is let through for a leap second.
  if (time.hour > 23 || time.minute > 59 || time.second > 60) return std::nullopt;
  return time;
}

bool IsYear(std::string_view word) { return word.size() == 4 && AllDigits(word); }

// The date of a Date: header ("Tue, 15 Nov 1994 08:12:31 -0500", also without the weekday,
// the seconds, or with a two-digit year) in the postmark form.
std::optional<std::string> DateOfHeader(std::string_view dateLine) {
  const size_t colon = dateLine.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::vector<std::string_view> words = WordsOf(dateLine.substr(colon + 1));
  size_t at = words.size() > 0 && !AllDigits(words[0]) ? 1 : 0;  // the weekday
  // Day, month, year and time must follow in this order. Words after the time, such as the zone,
  // are not read, so the sender's local time stands.
  if (words.size() < at + 4 || !AllDigits(words[at]) || MonthOf(words[at + 1]) == 0 ||
      !AllDigits(words[at + 2]))
    return std::nullopt;
  const int day = NumberOf(words[at]);
  const int month = MonthOf(words[at + 1]);
  int year = NumberOf(words[at + 2]);
  // 94 becomes 1994 and 24 becomes 2024; 49 is the last taken as 20xx.
  if (words[at + 2].size() == 2) year += year < 50 ? 2000 : 1900;
  const std::optional<Time> time = TimeOf(words[at + 3]);
  if (!time || day < 1 || day > 31 || words[at + 2].size() > 4) return std::nullopt;
  return PostmarkDate(year, month, day, time->hour, time->minute, time->second);
}

// The address of a From: header: within angle brackets, else its word with an "@", else its
// first word; blanks removed, as a postmark's sender holds none.
std::string AddressOf(std::string_view fromLine) {
  // Without a colon npos + 1 wraps to 0, and the whole text is the value.
  std::string_view value = fromLine.substr(std::min(fromLine.size(), fromLine.find(':') + 1));
  std::string_view address;
  const size_t open = value.rfind('<');
  const size_t close = value.rfind('>');
  // An empty "<>" fails the last test and falls through to the search by words.
  if (open != std::string_view::npos && close != std::string_view::npos && close > open + 1) {
    address = value.substr(open + 1, close - open - 1);
  } else {
    const std::vector<std::string_view> words = WordsOf(value);
    // There is no break, so the last word with an "@" wins.
    for (std::string_view word : words)
      if (word.find('@') != std::string_view::npos) address = word;
    if (address.empty() && !words.empty()) address = words[0];
  }
  std::string sender;
  for (char c : address)
    if (static_cast<unsigned char>(c) > ' ') sender += c;
  return sender.empty() ? std::string("MAILER-DAEMON") : sender;
}

}  // namespace

bool IsPostmarkLine(std::string_view line) {
  if (!line.starts_with(kFrom)) return false;
  std::vector<std::string_view> words = WordsOf(line.substr(kFrom.size()));
  // A sender, a month, a time and a year are the least. Their order after the sender is free, so
  // "Jan 1 00:00:00 2024" and "01 Jan 2024 10:00:00" both pass.
  if (words.size() < 4) return false;
  bool month = false, time = false, year = false;
  // The sender is the first word; the date follows it.
  for (size_t i = 1; i < words.size(); ++i) {
    month = month || MonthOf(words[i]) != 0;
    time = time || TimeOf(words[i]).has_value();
    year = year || IsYear(words[i]);
  }
  return month && time && year;
}

bool NeedsFromQuote(std::string_view line) { return line.starts_with(kFrom); }

std::string PostmarkDate(int year, int month, int day, int hour, int minute, int second) {
  // Sakamoto's rule for the day of the week.
  static constexpr int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // Keeps the month within the two tables indexed by it below.
  month = std::clamp(month, 1, 12);
  // January and February count with the year before, so a leap day falls at its end. For 1 January
  // 2024, y is 2023 and the sum 2023 + 505 - 20 + 5 + 0 + 1 = 2514, which leaves 1, "Mon".
  const int y = month < 3 ? year - 1 : year;
  const int weekday = (y + y / 4 - y / 100 + y / 400 + kOffsets[month - 1] + day) % 7;
  char text[64];
  std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %04d",
                std::string(kWeekdays[static_cast<size_t>(weekday)]).c_str(),
                std::string(kMonths[static_cast<size_t>(month - 1)]).c_str(), day, hour, minute,
                second, year);
  return text;
}

std::string PostmarkDateAt(int64_t seconds) {
  using namespace std::chrono;
  const sys_seconds at{std::chrono::seconds{seconds}};
  // floor rounds towards the past, so the time of day is not negative before 1970: -1 gives
  // 23:59:59 on 31 December 1969.
  const auto day = floor<days>(at);
  const year_month_day date{day};
  const hh_mm_ss time{at - day};
  return PostmarkDate(
      static_cast<int>(date.year()), static_cast<int>(unsigned{date.month()}),
      static_cast<int>(unsigned{date.day()}), static_cast<int>(time.hours().count()),
      static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
}

std::string PostmarkFor(std::string_view fromLine, std::string_view dateLine,
                        std::string_view fallbackDate) {
  std::string postmark = "From " + AddressOf(fromLine) + " ";
  const std::optional<std::string> date = DateOfHeader(dateLine);
  if (date)
    postmark += *date;
  else
    postmark += fallbackDate.empty() ? PostmarkDateAt(0) : std::string(fallbackDate);
  return postmark;
}

void FromQuoter::Release(std::string& out, bool quote) {
  if (quote) out += '>';
  // The held bytes equal the start of kFrom, so their count is enough to give them back, even when
  // they came in an earlier block.
  out.append(kFrom.substr(0, matched_));
  matched_ = 0;
}

void FromQuoter::Feed(std::string_view bytes, std::string& out) {
  size_t from = 0;  // the first byte neither given out nor held back
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (!atLineStart_) {
      // A CR alone also ends a line; the LF of a CR LF then leaves the line start standing.
      if (c == '\n' || c == '\r') atLineStart_ = true;
      continue;
    }
    // At a line's start its "From " is held back until the line is told.
    if (c == kFrom[matched_]) {
      // What precedes the match goes out first, so that a ">" lands directly before the "F".
      out.append(bytes.substr(from, i - from));
      from = i + 1;
      if (++matched_ == kFrom.size()) {
        Release(out, true);
        atLineStart_ = false;
      }
      continue;
    }
    // After "Fr" and then "x", nothing is pending here; Release gives back "Fr", and "x" goes out
    // with the bytes after it.
    out.append(bytes.substr(from, i - from));
    from = i;
    Release(out, false);
    atLineStart_ = c == '\n' || c == '\r';
  }
  out.append(bytes.substr(from));
}

// A stream that ends in "Fro" at a line start would lose those three bytes without this.
void FromQuoter::Finish(std::string& out) { Release(out, false); }

}  // namespace tolvar
