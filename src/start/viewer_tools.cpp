/*
 * Hands out a tool table in which only showItemList is assigned.
 */
#include "start/viewer_tools.h"

#include "items/item_list.h"

namespace tolvar {

ViewerToolEntries BuiltViewerTools() {
  ViewerToolEntries tools;
  tools.showItemList = ShowItemList;
  return tools;
}

}  // namespace tolvar
