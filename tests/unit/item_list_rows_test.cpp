// The item list's rows: headings, an item's row from its record lines, marks, the key line
// and the number typed.
#include "items/item_list_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mailfile/index_format.h"
#include "text/basic_text.h"
#include "text/shown_text.h"

namespace tolvar {
namespace {

TEST(ItemListHeading, EightyColumnsWithArrowsDownAboveAndUpBelow) {
  // Widths of 7, 12, 22, 29 and 10 make the 80 columns. The literals are split after the arrows
  // because the D of Date and the F of From are hex digits, which the escape would take in.
  EXPECT_EQ(ItemListHeading(true, true),
            "-\x19No.-\x19"
            "Date:------\x19"
            "From:----------------\x19"
            "Subject:--------------------\x19"
            "Mark/Lines");
  // To: is two characters shorter than From: and has two more dashes, so the columns after it stay
  // in place.
  EXPECT_EQ(ItemListHeading(false, false),
            "-\x18No.-\x18"
            "Date:------\x18"
            "To:------------------\x18"
            "Subject:--------------------\x18"
            "Mark/Lines");
  for (bool above : {true, false})
    for (bool from : {true, false}) EXPECT_EQ(ItemListHeading(above, from).size(), 80u);
}

// The fields of the record lines as the splitting pass writes them, in the row's columns.
TEST(ItemRowText, TakesEachFieldFromItsRecordColumns) {
  RememberedHeaders headers;
  headers.date = "Date: Mon, 7 Dec 2026 10:00:00";
  headers.from = "From: a.sender.with.a.long.name@example.org";
  headers.to = "To: the.recipient@example.org";
  headers.subject = "Subject: a subject longer than the thirty-four columns the list has";
  const std::string a = RecordLine1(1234, ItemMark::Delete, headers);
  const std::string b = RecordLine2(42, 317, headers);
  // Counted from 0, the number begins at column 0, the date at 5, the sender or recipient at 17,
  // the subject at 38 and the line count at 73. The record is marked Delete, but the row still
  // shows the count 317: the mark is not part of this text.
  const std::string from = ItemRowText(a, b, true);
  ASSERT_EQ(from.size(), 80u);
  EXPECT_EQ(from.substr(0, 5), "0042 ");
  EXPECT_EQ(from.substr(5, 12), "  7 Dec 2026");
  EXPECT_EQ(from.substr(17, 21), " a.sender.with.a.long");
  EXPECT_EQ(from.substr(38, 35), " a subject longer than the thirty-f");
  EXPECT_EQ(from.substr(73, 7), "    317");
  EXPECT_EQ(ItemRowText(a, b, false).substr(17, 21), " the.recipient@exampl");
}

TEST(ItemRowText, LineBEndsAtItsCarriageReturnAndShortLinesArePadded) {
  // The first line ends before its date and sender, and the row must still have all its columns.
  // What follows the carriage return in the second line is dropped.
  const std::string row = ItemRowText("short", "0007    12 cut\rafter", true);
  ASSERT_EQ(row.size(), 80u);
  EXPECT_EQ(row.substr(0, 5), "0007 ");
  EXPECT_EQ(row.substr(38, 35), " cut" + std::string(31, ' '));
  EXPECT_EQ(row.substr(73), "     12");
}

// Only a field that needs it is decoded; what the decoder gives is cut to the field's
// columns by shown width, and the row keeps its 80 columns.
TEST(ItemRowText, DecodedFieldsAreCutByShownWidth) {
  RememberedHeaders headers;
  headers.date = "Date: Mon, 7 Dec 2026 10:00:00";
  headers.from = "From: =?utf-8?q?x?=";
  headers.subject = "Subject: plain subject";
  std::vector<ListedField> asked;
  // The field arrives with the blanks that pad it in the record, hence the TrimRight. Each call is
  // noted in asked, where the plain subject must not turn up.
  const FieldDecoder wide = [&asked](ListedField field, std::string_view indexed) {
    asked.push_back(field);
    EXPECT_EQ(TrimRight(indexed), "=?utf-8?q?x?=");
    return std::u32string(U"é") + std::u32string(12, U'日');  // 25 columns
  };
  const std::string row =
      ItemRowText(RecordLine1(1, ItemMark::None, headers), RecordLine2(3, 9, headers), true, wide);
  EXPECT_EQ(asked, std::vector<ListedField>{ListedField::kSender});
  EXPECT_EQ(ScreenColumns(row), 80u);
  EXPECT_EQ(row.substr(0, 18), "0003   7 Dec 2026 ");
  // The field has 20 columns. The é takes one and nine wide characters take 18, which makes 19; a
  // tenth would end in column 21, so a blank fills the field. The second blank expected below
  // parts it from the subject.
  std::string sender = "é";
  for (int i = 0; i < 9; ++i) sender += "日";
  EXPECT_EQ(row.substr(18, sender.size() + 3), sender + "  p");  // 19 columns and a blank
  // Counted from the end, because the row now has more bytes than columns.
  EXPECT_EQ(row.substr(row.size() - 7), "      9");
}

TEST(ItemMarks, ShownOverTheLineCountAndToggledByTheirKeys) {
  using M = ItemMark;
  EXPECT_EQ(MarkOnList(M::None), "");
  EXPECT_EQ(MarkOnList(M::Delete), "  =d= ");
  EXPECT_EQ(MarkOnList(M::Keep), "  *** ");
  EXPECT_EQ(MarkOnList(M::Replied), "  *r* ");
  struct Case {
    M mark, keyMark, result;
  };
  // A key sets its mark only on an item that has none and clears only its own mark. The key for
  // Delete turns None into Delete and Delete into None but leaves Keep and Replied alone, so one
  // mark cannot overwrite another by mistake.
  for (const Case& c : {
           Case{M::None, M::Delete, M::Delete},
           Case{M::Delete, M::Delete, M::None},
           Case{M::Keep, M::Delete, M::Keep},
           Case{M::Replied, M::Delete, M::Replied},
           Case{M::None, M::Keep, M::Keep},
           Case{M::Keep, M::Keep, M::None},
           Case{M::Delete, M::Keep, M::Delete},
           Case{M::None, M::Replied, M::Replied},
           Case{M::Replied, M::Replied, M::None},
           Case{M::Keep, M::Replied, M::Keep},
       })
    EXPECT_EQ(ToggledMark(c.mark, c.keyMark), c.result)
        << MarkCode(c.mark) << " " << MarkCode(c.keyMark);
}

TEST(KeyLineText, FourTextsThatEndBeforeTheTypedNumber) {
  EXPECT_EQ(KeyLineText(0),
            "[PgUp/PgDn],[\x19/\x18]:Scroll   [SPACE]:more KEYS   [ENTER] or read NUMBER: ");
  EXPECT_EQ(KeyLineText(0).size(), 71u);  // from column 2 to 72; a number stands at 75
  EXPECT_EQ(KeyLineText(3).substr(0, 9), "*EXTRACT*");
  // 79 characters from column 2 end in column 80, the last of the row.
  for (int step = 0; step < kKeyLineSteps; ++step) EXPECT_LE(KeyLineText(step).size(), 79u);
}

TEST(ChosenItem, TheTypedNumberWithinTheListElseTheHighlightedItem) {
  struct Case {
    const char* typed;
    int chosen;
  };
  // Item 7 is highlighted and the list has 50 items. With nothing typed the result is 7. A typed
  // number is brought into the range 1 to 50, so 0 gives 1 and 51 gives 50, and leading zeros do
  // not count.
  for (const Case& c : {Case{"", 7}, Case{"0", 1}, Case{"0012", 12}, Case{"50", 50}, Case{"51", 50},
                        Case{"9999", 50}})
    EXPECT_EQ(ChosenItem(c.typed, 7, 50), c.chosen) << c.typed;
}

}  // namespace
}  // namespace tolvar
