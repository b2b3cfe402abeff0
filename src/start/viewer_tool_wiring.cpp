/*
 * Fills the table of functions through which the reader reaches tools in higher folders without
 * including them. SourceLoop builds it once, at construction, and passes the same table to each
 * ReadSource call.
 */
#include "start/viewer_tool_wiring.h"

#include "items/item_list.h"
#include "output/address_line.h"
#include "output/append_or_print.h"
#include "output/decode_marked_text.h"
#include "output/edit_output_file.h"
#include "output/make_reply.h"
#include "output/part_saving.h"

namespace tolvar {

ViewerToolEntries BuiltViewerTools() {
  ViewerToolEntries tools;
  tools.showItemList = ShowItemList;
  tools.appendOrPrint = AppendOrPrint;
  tools.makeReply = MakeReply;
  tools.decodeMarkedText = DecodeMarkedText;
  tools.saveMarkedPart = SaveMarkedPart;
  tools.grabAddress = GrabAddress;
  tools.runAddressCommand = RunAddressCommand;
  tools.editOutputFile = EditOutputFile;
  return tools;
}

}  // namespace tolvar
