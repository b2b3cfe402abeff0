// The type of the source being read. The four flags of State (TypeNewsMail, TypeFuzzy,
// TypeSeries, TypeHtml) keep it; this is where they are read as one type.
#pragma once

#include <optional>

namespace tolvar {

struct State;

enum class SourceType { NewsMail, Fuzzy, Series, Html };

// The flag of the Html/ASCII type (TypeHtml), which also tells a page converted to text.
enum class TypeHtml : int {
  Off = 0,
  Text = 1,       // the source is read as text, a page as it is
  Converted = 2,  // HTML mark-up was found: the page is converted and its text shown
};

// How the items of a Mailfile are found: after "." lines (and at a digest's separator),
// at header blocks of three or more lines (poor-format mail), at the postmark lines of an
// mbox (a file read as Mail/fuzzy whose first line is a postmark), or one a file (a series).
enum class SplitType { NewsMail, Fuzzy, Mbox, Series };

// The type the flags name; none when no flag is set. Exactly one is normally set; of
// several, Mail/fuzzy counts first, then Html/ASCII, then File SERIES.
std::optional<SourceType> SourceTypeOf(const State& state);

// The type's name as the status line keeps it in FileTypeName: "News/Mail", "Mail/fuzzy",
// "File-Series" or "Html/ASCII".
const char* SourceTypeName(SourceType type);

// The four flags as they stand, to tell whether a screen changed them and to put them back.
struct SourceTypeFlags {
  int newsMail = 1, fuzzy = 0, series = 0;
  TypeHtml html = TypeHtml::Off;
  bool operator==(const SourceTypeFlags&) const = default;
  static SourceTypeFlags Of(const State& state);
  void SetIn(State& state) const;
};

// The next type in the cycle News/Mail, Mail/fuzzy, File SERIES, Html/ASCII, and round
// again; News/Mail when there is no type.
SourceType NextSourceType(std::optional<SourceType> type);

}  // namespace tolvar
