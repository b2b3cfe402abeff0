// The postmark line that begins each message of an mbox file ("From " sender date), and the
// ">From " quoting that keeps a body line from being taken for one. Pure text rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvar {

// "From ", a sender, then a date as mbox writers put it: a month name, a time and a year
// ("From a@b.org Mon Jan  1 00:00:00 2024", "From - Sat, 01 Jan 2024 10:00:00 +0000"). A body
// line that only begins with "From " ("From the start, ...") is none.
bool IsPostmarkLine(std::string_view line);

// A line that a reader of an mbox would take for a postmark: one that begins "From ". It is
// quoted as ">From ".
bool NeedsFromQuote(std::string_view line);

// The postmark line for a message that has none: "From " + the address of its From: header
// (MAILER-DAEMON without one) + its Date: header in the form "Mon Jan  1 00:00:00 2024" (else
// `fallbackDate`, in that form, or 1970's first second when that is empty), without a line end.
std::string PostmarkFor(std::string_view fromLine, std::string_view dateLine,
                        std::string_view fallbackDate);

// A date in the postmark form; the weekday is worked out from the date.
std::string PostmarkDate(int year, int month, int day, int hour, int minute, int second);
// The same of a time in seconds since 1970 (UTC: a postmark carries no zone).
std::string PostmarkDateAt(int64_t seconds);

// Quotes a stream of bytes cut anywhere: each line that needs it (NeedsFromQuote) gets a ">"
// in front. Feed the bytes in order; the quoted bytes are appended to `out`.
class FromQuoter {
 public:
  void Feed(std::string_view bytes, std::string& out);
  // The bytes of a line start held back when the stream ends there.
  void Finish(std::string& out);

 private:
  // Gives out the line start held back, with the quote when it makes one.
  void Release(std::string& out, bool quote);

  bool atLineStart_ = true;
  size_t matched_ = 0;  // bytes of "From " at the line start so far
};

}  // namespace tolvar
