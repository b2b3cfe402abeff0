// Opening a Mailfile beside its index as the reader does: the index a first opening wrote is
// damaged (bytes changed, cut short or lengthened), mail may be appended, and the questions
// are answered at random. Whatever the tables are then, they hold items in order within the
// file; and an index the opening left loaded is loaded as it is by the next opening, which
// asks nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <optional>

#include "fuzz_check.h"
#include "platform/headless_console.h"
#include "reader/index_access.h"
#include "reader/index_handling.h"
#include "support/program_fixture.h"

using namespace tolvar;

namespace {

constexpr const char* kMailfile = "M.TXT";
constexpr const char* kIndex = "M.T_X";

struct Tables {
  std::vector<int64_t> offsets;  // items 1..ItemCount
  std::vector<int> marks;
  bool operator==(const Tables&) const = default;
};

struct Opening {
  std::optional<Tables> tables;  // none: the opening went back to the main loop
  bool indexLoaded = false;
};

// Opens C:\M.TXT as the main loop and the reader do, up to the viewer; false when the keys
// ran out.
bool Open(testing::ProgramFixture& f, State::SourceType type, Opening& opening) {
  State& s = f.program->state;
  s.SourceFile = s.FileSpec = std::string("C:\\") + kMailfile;
  s.SetSourceType(type);
  DeriveIndexName(*f.program);
  if (s.IndexState != 1) s.IndexState = 0;
  s.SourceSize = static_cast<int64_t>(f.tree.ReadFile(kMailfile).size());
  s.CurrentItem = 1;
  s.ResetItemTables();
  s.ItemOffset[1] = 1;
  try {
    if (OpenMailfile(*f.program) == OpenOutcome::Leave) return true;
  } catch (const KeyScriptEnded&) {
    return false;
  }
  fuzz::CheckItemTable(s, s.SourceSize);
  Tables tables;
  tables.offsets.assign(s.ItemOffset.begin() + 1, s.ItemOffset.begin() + s.ItemCount + 1);
  tables.marks.assign(s.ItemMark.begin() + 1, s.ItemMark.begin() + s.ItemCount + 1);
  opening.tables = std::move(tables);
  opening.indexLoaded = s.IndexLoaded == 1;
  return true;
}

void Damage(testing::ProgramFixture& f, FuzzedDataProvider& input) {
  if (!f.tree.Exists(kIndex)) return;
  std::string index = f.tree.ReadFile(kIndex);
  const size_t cut = input.ConsumeIntegralInRange<size_t>(0, index.size());
  index.resize(index.size() - cut);
  index += input.ConsumeRandomLengthString(400);
  while (!index.empty() && input.remaining_bytes() >= 3) {
    const size_t at = input.ConsumeIntegral<uint16_t>() % index.size();
    index[at] = static_cast<char>(input.ConsumeIntegral<uint8_t>());
  }
  f.tree.WriteFile(kIndex, index);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const State::SourceType type =
      input.ConsumeBool() ? State::SourceType::Fuzzy : State::SourceType::NewsMail;
  const std::string mailfile = input.ConsumeRandomLengthString(1 << 16);
  const std::string appended = input.ConsumeRandomLengthString(1 << 12);
  const std::string answers = input.ConsumeRandomLengthString(8);

  testing::ProgramFixture f;
  f.tree.WriteFile(kMailfile, mailfile);
  // No key for the first opening: a file it must ask about is of no use here.
  Opening first;
  if (!Open(f, type, first)) return 0;

  Damage(f, input);
  f.tree.WriteFile(kMailfile, mailfile + appended);
  f.program->state = State();
  for (char answer : answers) f.console.Type(Key::Char(static_cast<uint8_t>(answer)));
  Opening second;
  if (!Open(f, type, second) || !second.indexLoaded) return 0;

  f.program->state = State();
  const size_t keysLeft = f.console.KeysLeft();
  Opening third;
  FUZZ_CHECK(Open(f, type, third));
  FUZZ_CHECK(f.console.KeysLeft() == keysLeft);
  FUZZ_CHECK(third.indexLoaded && third.tables == second.tables);
  return 0;
}
