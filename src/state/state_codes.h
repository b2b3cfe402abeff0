// The codes State keeps in its fields, by name. Each keeps the number it has always had,
// so that nothing written with one reads differently.
#pragma once

namespace tolvar {

// The mark of an item (ItemMark); the index keeps it as a code of three characters.
enum class ItemMark : int {
  None = 0,
  Delete = 1,
  Keep = 2,  // the help text's ***BOOK
  Replied = 3,
};

}  // namespace tolvar
