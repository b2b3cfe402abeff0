// Leaving a source that is the text an outside converter made of an HTML page: the user may
// delete that text or give it a name of its own.
#pragma once

#include <string_view>

#include "program/program.h"

namespace tolvar {

enum class ConvertedTextChoice {
  Leave,  // go on leaving the source
  Stay,   // a rename was refused: back to the viewer's key loop
};

// With TypeHtml Converted and SourceFile the converted text ("TOL-TEMP.$$$"), SpecRoot and
// SpecExt the page's name.
ConvertedTextChoice OfferConvertedText(Program& program);

// A new name for the converted text: a plain DOS name (at most 8 characters, or 8 + "." + 3),
// without a directory, a drive, wildcards, or the names "." and "..".
bool IsValidTextName(std::string_view name);

}  // namespace tolvar
