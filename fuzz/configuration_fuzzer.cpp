// Any configuration file: every setting ends within its range, the replacement list is whole,
// and showing the file's own lines through that list and width keeps every display line within
// the width (a header line kept whole when wrapping within its bound) and every file line
// within what the list may add to it.
#include "fuzz_check.h"
#include "platform/line_reader.h"
#include "reader/display_lines.h"
#include "settings/configuration.h"
#include "support/program_fixture.h"
#include "support/table_lines.h"

using namespace tolvar;

namespace {

void CheckSettings(const State& s) {
  FUZZ_CHECK(s.DisplayWidth >= 10 && s.DisplayWidth <= 80);
  FUZZ_CHECK(s.ScreenRows >= 10 && s.ScreenRows <= 50);
  FUZZ_CHECK(s.ForeColor >= 0 && s.ForeColor <= 15 && s.BackColor >= 0 && s.BackColor <= 15);
  FUZZ_CHECK(s.ReplyLineLength >= 8 && s.ReplyLineLength <= 78);
  FUZZ_CHECK(s.ReplaceCount >= 0 && s.ReplaceCount <= kMaxReplacements);
  if (s.ReplaceCount > 0) {
    FUZZ_CHECK(s.ReplaceFrom.size() == static_cast<size_t>(s.ReplaceCount) + 1);
    FUZZ_CHECK(s.ReplaceTo.size() == s.ReplaceFrom.size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  testing::ProgramFixture f;
  f.tree.WriteFile("tolvar.usr", text);
  State& s = f.program->state;
  s.PathEnv.clear();
  ReadConfiguration(*f.program);
  CheckSettings(s);

  DisplayRules rules;
  rules.width = s.DisplayWidth;
  rules.wrap = s.WrapLines != 0;
  rules.replacements = UsableReplacements(s.ReplaceFrom, s.ReplaceTo, s.ReplaceCount);
  DisplayLines display(rules, 1 << 20);
  OpenedFile opened = f.files->OpenRead("C:\\tolvar.usr");
  FUZZ_CHECK(opened.error == dos_error::kNone);
  LineReader reader(opened.file, LongLines::Parts);
  std::string_view line;
  size_t allowed = 0;
  while (reader.NextView(line)) {
    // A blank may join each file line to the one before when lines are wrapped.
    allowed += line.size() + 1;
    if (!reader.LineGoesOn())
      allowed += kReplacementRoomLines * static_cast<size_t>(s.DisplayWidth);
    display.Add(line, reader.LineGoesOn());
  }
  display.Finish();
  // Wrapping keeps a header line whole, as much of it as encoded words may need.
  const size_t width = static_cast<size_t>(s.DisplayWidth);
  const size_t longest = rules.wrap ? kHeaderLineBytesPerColumn * width : width;
  size_t shown = 0;
  for (const std::string& displayLine : testing::LinesOf(display.Lines())) {
    FUZZ_CHECK(displayLine.size() <= longest);
    shown += displayLine.size();
  }
  FUZZ_CHECK(shown <= allowed);
  return 0;
}
