/*
 * Turns index record lines, item marks and typed digits into the text the item list prints,
 * keeping nothing between calls. A row takes one of two paths: without a decoder its columns are
 * copied byte for byte, and with one each header field is checked first, so that only encoded
 * words and bytes above 127 are decoded. Both paths give the same 80-column layout, so one heading
 * and one mark position fit either.
 */
#include "items/item_list_rows.h"

#include <algorithm>
#include <array>

#include "text/basic_text.h"
#include "text/cp437.h"
#include "text/shown_text.h"

namespace tolvar {
namespace {

constexpr size_t kRowWidth = 80;
constexpr char kDownArrow = '\x19';
constexpr char kUpArrow = '\x18';

constexpr std::array<std::string_view, kKeyLineSteps> kKeyLines = {
    "[PgUp/PgDn],[\x19/\x18]:Scroll   [SPACE]:more KEYS   [ENTER] or read NUMBER: ",
    "*TOGGLES:*  [^F2]:Char'set [F6]:To/From  [DEL]:DEL  [INS]:***BOOK  [F1]:REPLY",
    "*FLUSH* =d= marked AND ...  [F3l:Exit   [F4]:Join to file, Exit  [F5]:Reload",
    "*EXTRACT* marked *** AND - [F7l:Exit  [F8]:Join to file, Reload  [F9]:Reload",
};

// Columns `first` to `last` (1-based) of a line padded to 80.
std::string_view Columns(std::string_view line, size_t first, size_t last) {
  // substr throws when `first` lies past the end, so lines must be padded before they are cut
  // here.
  return line.substr(first - 1, last - first + 1);
}

// The columns the row gives a header field: a blank before each.
constexpr size_t kPersonColumns = 20;
constexpr size_t kSubjectColumns = 34;

bool IsPlainField(std::string_view bytes) {
  // The cast matters where char is signed: a byte such as 0xE9 would otherwise be negative and
  // pass as ASCII.
  return bytes.find("=?") == std::string_view::npos &&
         std::none_of(bytes.begin(), bytes.end(),
                      [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

void AppendChars(std::string& row, std::u32string_view chars) {
  for (char32_t ch : chars) AppendUtf8(row, ch);
}

// A field's bytes as the row shows them, in `columns` columns.
void AppendDecodedField(std::string& row, ListedField field, std::string_view indexed,
                        size_t columns, const FieldDecoder& decoded) {
  if (IsPlainField(indexed)) {
    // Nothing is padded here: the field must be at least `columns` wide, as the callers' 27 and 69
    // are for 20 and 34.
    row += indexed.substr(0, columns);
    return;
  }
  // The decoder gets the field uncut, since cutting first could split an encoded word.
  const std::u32string shown = ShownText(decoded(field, indexed), columns);
  AppendChars(row, shown);
  // Padding counts screen columns, not bytes; the unsigned subtraction relies on ShownText staying
  // within `columns`.
  row.append(columns - ShownColumns(shown), ' ');
}

// The row with its header fields decoded, in UTF-8.
std::string DecodedRow(const std::string& a, const std::string& b, bool showsFrom,
                       const FieldDecoder& decoded) {
  std::string row;
  row.reserve(kRowWidth);
  // The widths add up to 80: 5 + 13 + 20 + 1 + 34 + 1 + 6.
  AppendChars(row, ScreenChars(Columns(b, 1, 5)));
  AppendChars(row, ScreenChars(Columns(a, 13, 25)));
  AppendDecodedField(row, showsFrom ? ListedField::kSender : ListedField::kRecipient,
                     showsFrom ? Columns(a, 26, 52) : Columns(a, 54, 80), kPersonColumns, decoded);
  row += ' ';
  AppendDecodedField(row, ListedField::kSubject, Columns(b, 12, 80), kSubjectColumns, decoded);
  row += ' ';
  AppendChars(row, ScreenChars(Columns(b, 5, 10)));
  return row;
}

}  // namespace

std::string ItemListHeading(bool above, bool showsFrom) {
  const char arrow = above ? kDownArrow : kUpArrow;
  std::string heading = "-";
  // "From:" and "To:" parts are both 21 long, so the later headings keep their columns.
  for (std::string_view part :
       {std::string_view("No.-"), std::string_view("Date:------"),
        showsFrom ? std::string_view("From:----------------")
                  : std::string_view("To:------------------"),
        std::string_view("Subject:--------------------"), std::string_view("Mark/Lines")}) {
    heading += arrow;
    heading += part;
  }
  return heading;
}

std::string ItemRowText(std::string_view lineA, std::string_view lineB, bool showsFrom,
                        const FieldDecoder& decoded) {
  const std::string a = FixedField(lineA, kRowWidth);
  // Without a CR the whole line is kept; a short one is padded.
  const std::string b = FixedField(lineB.substr(0, lineB.find('\r')), kRowWidth);
  if (decoded) return DecodedRow(a, b, showsFrom, decoded);
  std::string row;
  row.reserve(kRowWidth);
  row += Columns(b, 1, 5);
  row += Columns(a, 13, 24);
  row += showsFrom ? Columns(a, 25, 45) : Columns(a, 53, 73);
  row += Columns(b, 11, 45);
  row += ' ';
  row += Columns(b, 5, 10);
  return row;
}

std::string_view MarkOnList(ItemMark mark) {
  // Each mark is six characters, covering the whole line count.
  switch (mark) {
    case ItemMark::Delete:
      return "  =d= ";
    case ItemMark::Keep:
      return "  *** ";
    case ItemMark::Replied:
      return "  *r* ";
    case ItemMark::None:
      break;
  }
  return {};
}

ItemMark ToggledMark(ItemMark mark, ItemMark keyMark) {
  // Changing Delete to Keep takes two steps: DEL clears, then Ins sets.
  if (mark == ItemMark::None) return keyMark;
  return mark == keyMark ? ItemMark::None : mark;
}

std::string_view KeyLineText(int step) {
  return kKeyLines[static_cast<size_t>(std::clamp(step, 0, kKeyLineSteps - 1))];
}

int ChosenItem(std::string_view typed, int highlighted, int count) {
  if (typed.empty()) return highlighted;
  // With 120 items, 500 gives 120 and 0 gives 1; max keeps clamp's bounds in order when count is
  // 0.
  return std::clamp(static_cast<int>(ReadNumber(typed)), 1, std::max(count, 1));
}

}  // namespace tolvar
