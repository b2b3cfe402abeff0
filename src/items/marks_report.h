// What the item list says when F2 could not write everything: the marks that did not reach
// the index (and why), or the mark lists that were not written and why.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mailfile/index_access.h"

namespace tolvar {

// One message for each reason a flush gives, each to stand alone on the bottom row; none
// when everything was written. Marks not saved are told alone: the lists matter only once
// the marks are safe. `indexFile` is empty when the Mailfile has no index; `sourceFile` is
// named when another program holds its lock.
std::vector<std::string> MarksReports(const FlushedMarks& flushed, std::string_view indexFile,
                                      std::string_view sourceFile);

}  // namespace tolvar
