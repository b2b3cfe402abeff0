#include "output/decode_marked_text.h"

#include <optional>
#include <string>
#include <string_view>

#include "output/decoding.h"
#include "output/item_region.h"
#include "output/output_reports.h"
#include "program/frame.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

// A line held for display goes to the decoder with its full width.
constexpr size_t kHeldLineWidth = 80;

struct DecoderChoice {
  std::string_view decoder;
  std::optional<std::string> outputName;
};

// The output name prompt until an answer other than a refused name.
OutputNameAnswer AskOutputName(Program& program) {
  for (;;) {
    ClearMessageRow(program);
    const OutputNameAnswer answer = ReadOutputNameAnswer(program.console.ReadLine(
        "(Exit:[*]+ENTER) If decoder allows name out-file (NO path!) to: "));
    if (answer.kind != OutputNameAnswer::Kind::kRefused) return answer;
    program.ErrorBeep();
  }
}

// The menu and the name, until a key names a decoder; none when the user cancels.
std::optional<DecoderChoice> ChooseDecoder(Program& program) {
  State& s = program.state;
  for (;;) {
    ClearMessageRow(program);
    program.console.Print(
        "DECODE marked - UU or XX:[u], Base64:[b], HTML:[h], Quoted-Printable:[q] ");
    const Key key = program.console.WaitKey();
    s.CopyTarget.clear();
    if (key == keys::Esc) return std::nullopt;
    const OutputNameAnswer answer = AskOutputName(program);
    ClearMessageRow(program);
    if (answer.kind == OutputNameAnswer::Kind::kCancel) return std::nullopt;
    if (const std::optional<std::string_view> decoder = DecoderForKey(key)) {
      DecoderChoice choice{*decoder, std::nullopt};
      if (answer.kind == OutputNameAnswer::Kind::kName) choice.outputName = answer.name;
      return choice;
    }
  }
}

// The last line the decoder wrote that holds more than blanks, its control characters shown
// as blanks; empty when there is none.
std::string LastLineSaid(std::string_view said) {
  const size_t end = said.find_last_not_of(" \t\r\n");
  if (end == std::string_view::npos) return {};
  const size_t begin = said.find_last_of("\r\n", end);
  std::string line(said.substr(begin == std::string_view::npos ? 0 : begin + 1,
                               end - (begin == std::string_view::npos ? 0 : begin + 1) + 1));
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return std::string(Trim(line));
}

// The marked lines as the decoder gets them: held lines filled with blanks to their full
// width, lines read from the file as they stand there.
LineSource DecoderLines(const Program& program, const LineSource& region) {
  if (program.state.LongItem) return region;
  return [&region](const LineTaker& take) {
    return region([&take](std::string_view line) {
      std::string full(line);
      if (full.size() < kHeldLineWidth) full.resize(kHeldLineWidth, ' ');
      return take(full);
    });
  };
}

}  // namespace

std::string DecodeMarkedText(Program& program) {
  State& s = program.state;
  s.CopyMode = CopyMode::None;
  const std::optional<DecoderChoice> choice = ChooseDecoder(program);
  if (!choice) {
    s.CopyMode = CopyMode::DecodingCancelled;
    return {};
  }
  if (s.MarkTop >= s.MarkEnd) s.MarkEnd = s.ShownLines;
  const LineSource region = ItemLines(program, s.MarkTop, s.MarkEnd);
  std::string said;  // what the decoder wrote to its standard output, its end
  const DecoderRun run =
      RunDecoder(program.files, s.CurrentDir, choice->decoder, DecoderLines(program, region),
                 choice->outputName, [&program, &said](const OutsideCommand& command) {
                   return RunOutsideCommand(program, command, &said);
                 });
  if (run.error != dos_error::kNone) {
    ReportToolDiskError(program, run.error, std::string(kDecoderInputName) + " not written");
    s.CopyMode = CopyMode::DecodingCancelled;
    return {};
  }
  if (choice->outputName) {
    ShowMessageForKey(program,
                      MessageWithNames("To look at decoded {} use Edit:[F5] at file display !",
                                       {*choice->outputName}),
                      " [press a key]");
    s.OutputFile = s.CurrentDir + *choice->outputName;
  }
  s.CopyTarget.clear();
  return LastLineSaid(said);
}

}  // namespace tolvar
