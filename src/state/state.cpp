#include "state/state.h"

#include <algorithm>

namespace tolvar {

void State::SetSourceType(SourceType type) {
  TypeNewsMail = type == SourceType::NewsMail;
  TypeFuzzy = type == SourceType::Fuzzy;
  TypeSeries = type == SourceType::Series;
  TypeHtml = type == SourceType::Html;
}

void State::ResetItemTables() {
  ItemOffset.assign(kMaxItems + 1, 0);
  ItemMark.assign(kMaxItems + 1, 0);
  ItemCutAtSeparator.assign(kMaxItems + 1, 0);
}

}  // namespace tolvar
