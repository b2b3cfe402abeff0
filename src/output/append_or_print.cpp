#include "output/append_or_print.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "output/append_prompt.h"
#include "output/item_region.h"
#include "output/output_reports.h"
#include "output/text_append.h"
#include "program/frame.h"
#include "program/long_work.h"
#include "reader/item_loader.h"

namespace tolvar {
namespace {

constexpr std::string_view kBusy = "\xFE\xFE\xFE";

// The item's bytes from its start to its end (or to the end of its file).
int64_t ItemLength(const DosFiles& files, const ItemPlace& place) {
  OpenedFile opened = files.OpenRead(place.file);
  const int64_t size = opened.error == dos_error::kNone ? opened.file.Size() : 0;
  const int64_t end = place.end == kToEndOfFile ? size : std::min(place.end, size);
  return std::max<int64_t>(end - place.start, 0);
}

// The marked lines without their trailing blanks or, with nothing marked, the item's lines:
// those shown of a decoded MIME mail, else as its file stores them; the busy mark shows
// meanwhile.
bool WriteItemText(Program& program, const TextSink& sink) {
  State& s = program.state;
  ClearMessageRow(program);
  program.console.Print(kBusy);
  LongWork work(program);
  if (s.MarkActive) {
    if (s.MarkEnd == 0) s.MarkEnd = s.MarkTop;
    return WriteMarkedLines(ItemLines(program, std::max(s.MarkTop, 1), s.MarkEnd), sink);
  }
  if (s.ItemDecoded) return WriteMarkedLines(ItemLines(program, 1, s.ItemLines), sink);
  const ItemPlace place = LoadedItemPlace(s);
  const int64_t total = ItemLength(program.files, place);
  int64_t done = 0;
  return WriteStoredLines(program.files, place, [&](std::string_view piece) {
    done += static_cast<int64_t>(piece.size());
    work.Progress(done, total);
    return sink(piece);
  });
}

void TextWentOut(Program& program, bool markedText) {
  State& s = program.state;
  if (markedText) s.MarkTop = s.MarkEnd = s.MarkActive = 0;
  s.CopyMode = CopyMode::None;
  ShowStatusLine(program);
}

// A port whose output goes into the source itself would write into the Mailfile.
bool PrintsIntoSource(const Program& program, const PrinterStream& printer) {
  OpenedFile source = program.files.OpenRead(program.state.SourceFile);
  return source.error == dos_error::kNone && printer.WritesInto(source.file);
}

void PrintText(Program& program) {
  const bool markedText = program.state.MarkActive;
  std::unique_ptr<PrinterStream> printer = program.devices.OpenPrinter(program.state.PrinterPort);
  bool printed =
      printer && !PrintsIntoSource(program, *printer) &&
      WriteItemText(program, [&printer](std::string_view piece) { return printer->Write(piece); });
  if (printer && !printer->Close()) printed = false;
  if (!printed) {
    ReportWriteFailure(program);
    ShowStatusLine(program);
    return;
  }
  TextWentOut(program, markedText);
}

// A failed append takes itself back and says so; the marks stay for another try.
void AppendText(Program& program) {
  State& s = program.state;
  const bool markedText = s.MarkActive;
  const AppendResult result =
      AppendToFile(program.files, s.OutputFile,
                   [&program](const TextSink& sink) { return WriteItemText(program, sink); });
  if (result != AppendResult::kAppended) {
    ReportAppendFailure(program, result, s.OutputFile);
    ShowStatusLine(program);
    return;
  }
  TextWentOut(program, markedText);
}

}  // namespace

void AppendOrPrint(Program& program) {
  if (program.state.CopyMode == CopyMode::Print)
    PrintText(program);
  else if (ChooseAppendTarget(program, TargetPurpose::Append) == TargetChoice::Chosen)
    AppendText(program);
}

}  // namespace tolvar
