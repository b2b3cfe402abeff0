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

// What the current Mailfile's index is, and what is to be done with it (IndexState).
enum class IndexState : int {
  None = 0,       // no index, or nothing to do: a pass indexes the Mailfile anew
  ToLoad = 1,     // an index is there to be loaded; the main loop reads the source again
  Foreign = 2,    // the file is no index of this Mailfile
  Stale = 6,      // the Mailfile changed since it was indexed, or the index is damaged
  Extending = 9,  // the index is being extended by the items appended since
};

// The rewrite the item list confirmed, by its key: which items the Mailfile keeps, which go
// to the join target, and whether the viewer reads the Mailfile again or leaves it.
enum class ListAction : int {
  None = 0,
  DropDeletedAndLeave = 3,   // F3: all but the =d= items stay
  JoinAndLeave = 4,          // F4: all but the =d= items go to the target, the Mailfile goes
  DropDeletedAndReload = 5,  // F5
  OnlyKeptAndLeave = 7,      // F7: only the *** items stay
  ExtractKeptAndReload = 8,  // F8: the *** items go to the target, all but the =d= ones stay
  OnlyKeptAndReload = 9,     // F9
};

// What the viewer does with its source when the item list returns, as the rewrite decided.
enum class AfterRewrite {
  Unchanged,  // nothing was rewritten
  ReadAgain,  // the rewritten Mailfile is read again
  Leave,      // back to the directory
};

// What the viewer asks of the copy, append and print routine, and what the routine and the
// decoder hand back (CopyMode).
enum class CopyMode : int {
  None = 0,                // nothing under way: the routine sets it once the text went out
  Append = 4,              // the copy prompt chooses the file to append to
  Print = 9,               // printed without a prompt; left so when the printer failed
  DecodingCancelled = 13,  // the decoder ran nothing
};

// Whether the item list comes first on opening a Mailfile (JumpMode).
enum class JumpMode : int {
  Off = 0,
  ListFirst = 1,  // on opening a Mailfile the item list is shown first
  ListDue = 2,    // the opening is done: the viewer shows the item list now
};

// How the current item's header is shown (ShowHeader).
enum class ShowHeader : int {
  Summary = 0,     // the header replaced by its summary
  All = 1,         // every header line shown
  DigestPart = 2,  // shown whole while the item is a digest part
};

// Which files make the series being read (SeriesMode).
enum class SeriesMode : int {
  None = 0,           // no series
  SameRoot = 1,       // SeriesRoot.*
  SameExtension = 2,  // *.SeriesExt
  AllFiles = 3,       // *.*
};

// The copy prompt's F4 asked for the pick-list window (PathPickRequest).
enum class PathPickRequest : int {
  None = 0,
  CopyPrompt = 1,  // in the copy prompt, which opens the window itself
  Browser = 2,     // in the browser, which takes its next key as F4 to open the prompt again
};

}  // namespace tolvar
