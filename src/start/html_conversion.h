// A text source that turns out to be an HTML page: the user may have the outside converter
// HTMSTRIP make plain text of it, which is then read in its place.
#pragma once

#include "program/program.h"

namespace tolvar {

// The converter's output in CurrentDir.
inline constexpr const char* kConvertedTextName = "TOL-TEMP.$$$";

// For a text source (TypeHtml set). After a conversion SourceFile is the converted text,
// TypeHtml is Converted and SpecRoot/SpecExt name the page; otherwise TypeHtml is Text and
// the source is read as it is. ESC at a question ends the program.
void ConvertHtmlSource(Program& program);

}  // namespace tolvar
