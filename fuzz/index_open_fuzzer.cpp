// Opening a Mailfile beside its index as the reader does: the index a first opening wrote is
// damaged (bytes changed, cut short or lengthened), mail may be appended, and the questions
// are answered at random. Whatever the tables are then, they hold items in order within the
// file; and an index the opening left loaded is loaded as it is by the next opening, which
// asks nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <optional>

#include "fuzz_check.h"
#include "mailfile/index_access.h"
#include "mailfile/index_handling.h"
#include "platform/headless_console.h"
#include "support/program_fixture.h"

using namespace tolvar;

namespace {

constexpr const char* kMailfile = "M.TXT";
constexpr const char* kIndex = "M.T_X";

struct Tables {
  std::vector<int64_t> offsets;  // items 1..ItemCount
  std::vector<ItemMark> marks;
  bool operator==(const Tables&) const = default;
};

struct Opening {
  std::optional<Tables> tables;  // none: the opening went back to the main loop
  bool indexLoaded = false;
};

// Opens C:\M.TXT as the main loop and the reader do, up to the viewer; false when the keys
// ran out.
bool Open(testing::ProgramFixture& f, SourceType type, Opening& opening) {
  State& s = f.program->state;
  s.SourceFile = s.FileSpec = std::string("C:\\") + kMailfile;
  s.SetSourceType(type);
  DeriveIndexName(*f.program);
  if (s.IndexState != IndexState::ToLoad) s.IndexState = IndexState::None;
  s.SourceSize = static_cast<int64_t>(f.tree.ReadFile(kMailfile).size());
  s.CurrentItem = 1;
  s.ResetItemTables();
  s.ItemOffset[1] = 1;
  OpenedFile source = f.files->OpenRead(s.SourceFile);
  try {
    if (OpenMailfile(*f.program, source.file) == OpenOutcome::Leave) return true;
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

// How the input damages the index and answers the second opening. Read from the input's
// end, so that any Mailfile (a sample) is a seed: the rest is the Mailfile, cut in two.
struct Plan {
  SourceType type = SourceType::NewsMail;
  std::string mailfile;   // indexed by the first opening
  std::string appended;   // added before the second
  std::string answers;    // the second opening's keys
  size_t cut = 0;         // bytes cut off the end of the index
  int copiedRecords = 0;  // copies of its last record added
  std::vector<std::pair<uint16_t, uint8_t>> changedBytes;
};

Plan PlanOf(FuzzedDataProvider& input) {
  static constexpr std::string_view kAnswers = "y*xn\x1b\r";
  Plan plan;
  plan.type = input.ConsumeBool() ? SourceType::Fuzzy : SourceType::NewsMail;
  const uint16_t split = input.ConsumeIntegral<uint16_t>();
  for (int i = 0; i < 3; ++i)
    plan.answers += kAnswers[input.ConsumeIntegral<uint8_t>() % kAnswers.size()];
  plan.cut = input.ConsumeIntegral<uint8_t>();
  plan.copiedRecords = input.ConsumeIntegralInRange(0, 2);
  for (int changes = input.ConsumeIntegralInRange(0, 4); changes > 0; --changes) {
    const uint16_t at = input.ConsumeIntegral<uint16_t>();
    plan.changedBytes.emplace_back(at, input.ConsumeIntegral<uint8_t>());
  }
  const std::string text = input.ConsumeRemainingBytesAsString();
  const size_t first = split % (text.size() + 1);
  plan.mailfile = text.substr(0, first);
  plan.appended = text.substr(first);
  return plan;
}

void Damage(testing::ProgramFixture& f, const Plan& plan) {
  if (!f.tree.Exists(kIndex)) return;
  std::string index = f.tree.ReadFile(kIndex);
  const std::string lastRecord = index.substr(index.size() - std::min<size_t>(164, index.size()));
  for (int i = 0; i < plan.copiedRecords; ++i) index += lastRecord;
  index.resize(index.size() - std::min(plan.cut, index.size()));
  for (const auto& [at, byte] : plan.changedBytes) {
    if (!index.empty()) index[at % index.size()] = static_cast<char>(byte);
  }
  f.tree.WriteFile(kIndex, index);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const Plan plan = PlanOf(input);

  testing::ProgramFixture f;
  f.tree.WriteFile(kMailfile, plan.mailfile);
  // No key for the first opening: a file it must ask about is of no use here.
  Opening first;
  if (!Open(f, plan.type, first)) return 0;

  Damage(f, plan);
  f.tree.WriteFile(kMailfile, plan.mailfile + plan.appended);
  f.program->state = State();
  for (char answer : plan.answers) f.console.Type(Key::Char(static_cast<uint8_t>(answer)));
  Opening second;
  if (!Open(f, plan.type, second) || !second.indexLoaded) return 0;

  f.program->state = State();
  const size_t keysLeft = f.console.KeysLeft();
  Opening third;
  FUZZ_CHECK(Open(f, plan.type, third));
  FUZZ_CHECK(f.console.KeysLeft() == keysLeft);
  FUZZ_CHECK(third.indexLoaded && third.tables == second.tables);
  return 0;
}
