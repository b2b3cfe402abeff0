/*
 * Sets State's source type flags and resets its item tables.
 */
#include "state/state.h"

#include <algorithm>

namespace tolvar {

void State::SetSourceType(SourceType type) {
  TypeNewsMail = type == SourceType::NewsMail;
  TypeFuzzy = type == SourceType::Fuzzy;
  TypeSeries = type == SourceType::Series;
  // The member TypeHtml hides the enum here, hence the tolvar:: prefix.
  TypeHtml = type == SourceType::Html ? tolvar::TypeHtml::Text : tolvar::TypeHtml::Off;
}

void State::ResetItemTables() {
  // 9999 + 2 entries give indexes 0 to 10000; ItemCount is left unchanged.
  ItemOffset.assign(kMaxItems + 2, 0);
  ItemMark.assign(kMaxItems + 2, tolvar::ItemMark::None);
  ItemCutAtSeparator.assign(kMaxItems + 2, 0);
  UnwrittenIndex = {};
  IndexAsLoaded = {};
  ItemsEnd = 0;
}

}  // namespace tolvar
