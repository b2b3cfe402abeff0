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

// What is known of the current Mailfile's index (IndexState), and what is to be done with it.
enum class IndexState : int {
  None = 0,       // no index, or nothing to do: a pass indexes the Mailfile anew
  ToLoad = 1,     // an index is there to be loaded; the main loop reads the source again
  Foreign = 2,    // the file is no index of this Mailfile
  Stale = 6,      // the Mailfile changed since it was indexed, or the index is damaged
  Extending = 9,  // the index is being extended by the items appended since
};

}  // namespace tolvar
