// The tools the viewer calls that are built above the reader: the item list, copy and print,
// replies, decoding, the address line and the outside editor. The source loop hands them
// in, so that the reader never includes their folders; an entry left empty is a tool not
// there, and its key gives the error beep.
#pragma once

#include <functional>
#include <string>

#include "program/program.h"

namespace tolvar {

struct ViewerToolEntries {
  using Entry = std::function<void(Program&)>;

  // F6; it says what a rewrite made there leaves the viewer to do.
  std::function<AfterRewrite(Program&)> showItemList;
  Entry appendOrPrint;  // F4 and F9: copy, append and print, as CopyMode says
  Entry makeReply;      // Ctrl+F5, and F4's formatted append: as ReplyOpen says
  // Ctrl+F3; it gives what the decoder said last, for the bottom row of the screen drawn again.
  std::function<std::string(Program&)> decodeMarkedText;
  Entry saveMarkedPart;     // Ctrl+F3 on a part's line of a decoded item
  Entry grabAddress;        // F10: the address line editor, then URL-NAME.TOL
  Entry runAddressCommand;  // Ctrl+F10: GetHook2
  Entry editOutputFile;     // F5: the outside editor
};

}  // namespace tolvar
