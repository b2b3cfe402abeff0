/*
 * Translates between State's four source type flags and a single SourceType, and copies the flags
 * out and back unchanged.
 */
#include "state/source_type.h"

#include "state/state.h"

namespace tolvar {

std::optional<SourceType> SourceTypeOf(const State& state) {
  if (state.TypeFuzzy) return SourceType::Fuzzy;
  // Text and Converted both count as Html, so a converted page keeps its type.
  if (state.TypeHtml != TypeHtml::Off) return SourceType::Html;
  if (state.TypeSeries) return SourceType::Series;
  if (state.TypeNewsMail) return SourceType::NewsMail;
  return std::nullopt;
}

SourceTypeFlags SourceTypeFlags::Of(const State& state) {
  // Filled by position: the values must follow the order in which the struct declares its fields.
  return {state.TypeNewsMail, state.TypeFuzzy, state.TypeSeries, state.TypeHtml};
}

void SourceTypeFlags::SetIn(State& state) const {
  state.TypeNewsMail = newsMail;
  state.TypeFuzzy = fuzzy;
  state.TypeSeries = series;
  // Puts back Converted too, which State::SetSourceType cannot, as it sets only Text or Off.
  state.TypeHtml = html;
}

const char* SourceTypeName(SourceType type) {
  switch (type) {
    case SourceType::NewsMail:
      return "News/Mail";
    case SourceType::Fuzzy:
      return "Mail/fuzzy";
    case SourceType::Series:
      return "File-Series";
    case SourceType::Html:
      return "Html/ASCII";
  }
  // Reached only by a value outside the enumerators.
  return "";
}

SourceType NextSourceType(std::optional<SourceType> type) {
  if (!type) return SourceType::NewsMail;
  switch (*type) {
    case SourceType::NewsMail:
      return SourceType::Fuzzy;
    case SourceType::Fuzzy:
      return SourceType::Series;
    case SourceType::Series:
      return SourceType::Html;
    case SourceType::Html:
      return SourceType::NewsMail;
  }
  return SourceType::NewsMail;
}

}  // namespace tolvar
