/*
 * Checks how the type fields of State are read as one optional SourceType, and that stepping
 * through the types and setting each leaves exactly one on.
 */
#include "state/source_type.h"

#include <gtest/gtest.h>

#include <optional>

#include "state/state.h"

namespace tolvar {
namespace {

TEST(SourceType, TheFlagsNameOneType) {
  using Html = TypeHtml;
  struct Case {
    int newsMail, fuzzy, series;
    TypeHtml html;
    std::optional<SourceType> type;
  };
  for (const Case& c :
       {Case{1, 0, 0, Html::Off, SourceType::NewsMail}, Case{0, 1, 0, Html::Off, SourceType::Fuzzy},
        Case{0, 0, 1, Html::Off, SourceType::Series}, Case{0, 0, 0, Html::Text, SourceType::Html},
        Case{0, 0, 0, Html::Converted, SourceType::Html}, Case{0, 0, 0, Html::Off, std::nullopt},
        // Several flags: as the status line reads them, the last test wins.
        Case{1, 1, 0, Html::Off, SourceType::Fuzzy}, Case{1, 0, 1, Html::Text, SourceType::Html},
        Case{1, 0, 1, Html::Off, SourceType::Series}}) {
    // A fresh State for each case, so no flag carries over.
    State s;
    s.TypeNewsMail = c.newsMail;
    s.TypeFuzzy = c.fuzzy;
    s.TypeSeries = c.series;
    s.TypeHtml = c.html;
    EXPECT_EQ(SourceTypeOf(s), c.type)
        << c.newsMail << c.fuzzy << c.series << ::testing::PrintToString(c.html);
  }
}

TEST(SourceType, SettingOneClearsTheOthersAndTheCycleGoesRound) {
  State s;
  std::optional<SourceType> type;
  // NewsMail stands at both ends: the first step starts from no type, the last wraps round from
  // Html.
  for (SourceType expected : {SourceType::NewsMail, SourceType::Fuzzy, SourceType::Series,
                              SourceType::Html, SourceType::NewsMail}) {
    type = NextSourceType(type);
    EXPECT_EQ(type, expected);
    s.SetSourceType(*type);
    // TypeHtml has several values, so it counts through a comparison with Off. The same State
    // serves every step, so a type left set would make 2.
    EXPECT_EQ(s.TypeNewsMail + s.TypeFuzzy + s.TypeSeries + (s.TypeHtml != TypeHtml::Off), 1);
    EXPECT_EQ(SourceTypeOf(s), expected);
  }
}

}  // namespace
}  // namespace tolvar
