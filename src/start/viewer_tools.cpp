#include "start/viewer_tools.h"

namespace tolvar {

ViewerToolEntries BuiltViewerTools() {
  ViewerToolEntries tools;
  return tools;
}

}  // namespace tolvar
