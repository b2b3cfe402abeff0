#include "items/item_list_rows.h"

#include <algorithm>
#include <array>

#include "text/basic_text.h"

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
  return line.substr(first - 1, last - first + 1);
}

}  // namespace

std::string ItemListHeading(bool above, bool showsFrom) {
  const char arrow = above ? kDownArrow : kUpArrow;
  std::string heading = "-";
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

std::string ItemRowText(std::string_view lineA, std::string_view lineB, bool showsFrom) {
  const std::string a = FixedField(lineA, kRowWidth);
  const std::string b = FixedField(lineB.substr(0, lineB.find('\r')), kRowWidth);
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
  if (mark == ItemMark::None) return keyMark;
  return mark == keyMark ? ItemMark::None : mark;
}

std::string_view KeyLineText(int step) {
  return kKeyLines[static_cast<size_t>(std::clamp(step, 0, kKeyLineSteps - 1))];
}

int ChosenItem(std::string_view typed, int highlighted, int count) {
  if (typed.empty()) return highlighted;
  return std::clamp(static_cast<int>(ReadNumber(typed)), 1, std::max(count, 1));
}

}  // namespace tolvar
