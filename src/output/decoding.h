// Handing marked text to an outside decoder: the menu's choice of decoder, the output name
// the user may give, and the run itself over a work file that lives only while the decoder
// runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/outside_command.h"
#include "output/text_append.h"
#include "platform/dos_files.h"
#include "platform/key.h"

namespace tolvar {

inline constexpr std::string_view kDecoderInputName = "TOL-TEMP.Enc";

// The decoder a menu key chooses, either letter case: u or x uxdecode, b b64dcode,
// q quotprnt, h htmstrip; none for any other key.
std::optional<std::string_view> DecoderForKey(Key key);

// What the answer to the output name prompt asks for.
struct OutputNameAnswer {
  enum class Kind { kNoName, kCancel, kRefused, kName };
  Kind kind = Kind::kNoName;
  std::string name;  // for kName: the answer as typed, in UTF-8 as host names are
};
// "*" cancels; blanks only give no name; a name with a path, a drive, or "." or ".." as the
// name is refused, so a decoder never writes outside the current directory by that name.
// Typed characters are CP437: a letter such as "é" reaches the decoder as its UTF-8 bytes,
// never as a byte a terminal takes for a control when the decoder prints the name.
OutputNameAnswer ReadOutputNameAnswer(std::string_view answer);

struct DecoderRun {
  int error = dos_error::kNone;  // the work file could not be written: nothing was run
  int status = 0;                // the decoder's exit status (-1: it could not be started)
};

// Writes the lines (each ended by CR LF) to `currentDir` + TOL-TEMP.Enc, created afresh and
// never through a symbolic link, runs `decoder` on it in that directory (its host path, then
// the output name when there is one) and removes the work file again, whatever the decoder
// did with it.
DecoderRun RunDecoder(const DosFiles& files, std::string_view currentDir, std::string_view decoder,
                      const LineSource& lines, const std::optional<std::string>& outputName,
                      const OutsideRunner& run);

}  // namespace tolvar
