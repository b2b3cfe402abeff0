// The splitting pass over any Mailfile, News/Mail, fuzzy or an mbox (fuzzy beginning with a
// postmark), with a digest separator used or declined: every item it records starts at a line
// start of the file, in order.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "fuzz_check.h"
#include "mailfile/index_access.h"
#include "mailfile/indexing_pass.h"
#include "mailfile/mailfile_form.h"
#include "support/program_fixture.h"
#include "text/basic_text.h"

using namespace tolvar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const bool fuzzy = input.ConsumeBool();
  const bool useSeparator = input.ConsumeBool();
  const std::string separator(TrimRight(input.ConsumeRandomLengthString(40)));
  const std::string mailfile = input.ConsumeRemainingBytesAsString();

  testing::ProgramFixture f;
  f.tree.WriteFile("M.TXT", mailfile);
  State& s = f.program->state;
  s.SourceFile = "C:\\M.TXT";
  s.SetSourceType(fuzzy ? SourceType::Fuzzy : SourceType::NewsMail);
  OpenedFile source = f.files->OpenRead(s.SourceFile);
  s.MailfileSplit = SplitTypeOfFile(source.file, SplitTypeInForce(s));
  s.FuzzySeparator = separator;
  s.SourceSize = static_cast<int64_t>(mailfile.size());
  s.ResetItemTables();
  s.ItemOffset[1] = 1;
  s.CurrentItem = 1;
  // The separator question comes at most once for each item, and an item takes a line.
  const auto lines = std::count(mailfile.begin(), mailfile.end(), '\n') +
                     std::count(mailfile.begin(), mailfile.end(), '\r');
  const Key answer = Key::Char(useSeparator ? 'y' : 'n');
  for (int64_t i = 0; i <= std::min<int64_t>(lines, kMaxItems); ++i) f.console.Type(answer);

  IndexWriter noIndex;
  RunIndexingPass(*f.program, noIndex, source.file, 0);

  fuzz::CheckItemTable(s, s.SourceSize);
  for (int item = 1; item <= s.ItemCount; ++item)
    FUZZ_CHECK(fuzz::IsLineStart(mailfile, s.ItemOffset[item]));
  return 0;
}
