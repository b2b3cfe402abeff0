// The viewer's output keys: the marks and the screen around the tools that append, print,
// reply, decode, grab an address and edit, which the viewer is handed.
#include <string>

#include "mailfile/item_lines.h"
#include "program/frame.h"
#include "reader/mime_lines.h"
#include "reader/viewer.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

// What the formatting question shows of the target's name.
constexpr size_t kTargetTail = 12;

}  // namespace

bool Viewer::HasTool(const ViewerToolEntries::Entry& tool) {
  if (!tool) program_.ErrorBeep();
  return static_cast<bool>(tool);
}

Viewer::Outcome Viewer::MarksCleared() {
  s_.MarkTop = s_.MarkEnd = s_.MarkActive = 0;
  return Redrawn();
}

Key Viewer::Ask(std::string_view question) {
  ShowBar(program_, s_.ScreenRows, question);
  return console_.WaitKey();
}

// With ReplyOpen 1 the marked text may go to the reply as quoted lines; otherwise the copy
// prompt chooses the target. The marks stay when nothing was written.
Viewer::Outcome Viewer::Append(Key) {
  if (!HasTool(tools_.appendOrPrint) || !HasTool(tools_.makeReply)) return Outcome::Stay;
  s_.CopyMode = CopyMode::Append;
  if (s_.ReplyOpen == 0) tools_.appendOrPrint(program_);
  if (s_.ReplyOpen == 1) {
    const std::string target = ShownName(s_.OutputFile);
    const Key key =
        Ask("Appd.to:" + target.substr(target.size() - std::min(target.size(), kTargetTail)) +
            " - Reply FORMATTED:[ENTER] - NOT form'd:[SPACE] - or back");
    if (key == keys::Enter) {
      tools_.makeReply(program_);
    } else if (key == keys::Space) {
      s_.ReplyOpen = 0;
      tools_.appendOrPrint(program_);
    } else {
      s_.CopyMode = CopyMode::None;
      return Redrawn();  // the pick window may have covered the text
    }
  }
  const bool written = s_.CopyMode == CopyMode::None;
  s_.CopyMode = CopyMode::None;
  return written ? MarksCleared() : Redrawn();
}

Viewer::Outcome Viewer::EditOutput(Key) {
  if (!HasTool(tools_.editOutputFile)) return Outcome::Stay;
  tools_.editOutputFile(program_);
  s_.MarkActive = 0;
  return Redrawn();
}

// A printer that failed keeps the marks for another try.
Viewer::Outcome Viewer::Print(Key) {
  if (!HasTool(tools_.appendOrPrint)) return Outcome::Stay;
  s_.CopyMode = CopyMode::Print;
  tools_.appendOrPrint(program_);
  if (s_.CopyMode != CopyMode::Print) return MarksCleared();
  s_.CopyMode = CopyMode::None;
  return StatusLineAgain();
}

// The line under the cursor is marked and edited down to an address; it stays marked when
// one was written.
Viewer::Outcome Viewer::GrabAddress(Key) {
  if (!HasTool(tools_.grabAddress)) return Outcome::Stay;
  s_.MarkTop = CursorLine();
  DrawRow(s_.CursorRow);
  s_.UrlLine = ItemLine(program_, s_.MarkTop);
  tools_.grabAddress(program_);
  if (Trim(s_.UrlLine).empty()) return MarksCleared();
  PlaceCursor();
  return Outcome::Stay;
}

Viewer::Outcome Viewer::RunAddressCommand(Key) {
  if (!HasTool(tools_.runAddressCommand)) return Outcome::Stay;
  if (Ask("Run \"GetHook2\" (get an URL) ==> [ENTER] / any other key to stay in Tolvar: ") !=
      keys::Enter)
    return StatusLineAgain();
  tools_.runAddressCommand(program_);
  return MarksCleared();
}

// Decoding needs at least the start of the region; a cancelled decoding keeps the marks. In
// the decoded view a mark on a part's own line saves that part instead.
Viewer::Outcome Viewer::Decode(Key) {
  const bool part = s_.MarkTop != 0 && PartOfLine(program_, s_.MarkTop).has_value();
  if (part ? !HasTool(tools_.saveMarkedPart) : !HasTool(tools_.decodeMarkedText))
    return Outcome::Stay;
  if (s_.MarkTop == 0) {
    Ask("At least START LINE for DECODING must be marked ! [Press any key to go back]");
    return StatusLineAgain();
  }
  // A part's save tells what it wrote itself; what a decoder said last stands below the item.
  std::string said;
  if (part)
    tools_.saveMarkedPart(program_);
  else
    said = tools_.decodeMarkedText(program_);
  if (s_.CopyMode == CopyMode::DecodingCancelled) {
    s_.CopyMode = CopyMode::None;
    return StatusLineAgain();
  }
  MarksCleared();
  if (said.empty()) return Outcome::Stay;
  ShowMessageForKey(program_, said);
  return StatusLineAgain();
}

// A reply needs a header to answer or a marked address; the item replied to gets its mark.
Viewer::Outcome Viewer::Reply(Key) {
  if (!HasTool(tools_.makeReply)) return Outcome::Stay;
  if (s_.ReplyOpen == 1) {
    const Key key = Ask("Already created: " + ShortenedName(Trim(s_.OutputFile), 15, 12) +
                        " - create another new Mail ? Confirm: [y] ");
    if (!key.IsLetter('y')) return StatusLineAgain();
    s_.ReplyOpen = 0;
  }
  if ((s_.SummaryLines == 0 || s_.LongItem) && s_.MarkTop == 0) {
    s_.ReplyOpen = 0;
    Ask("No Reply-Header read nor any address marked: No mailfile created  [any key] ");
  } else {
    tools_.makeReply(program_);
    if (s_.ReplyOpen == 1 && s_.ItemCount > 1) s_.ItemMark[s_.CurrentItem] = ItemMark::Replied;
  }
  return Redrawn();  // marks without an address in them are cleared
}

}  // namespace tolvar
