// Any typed file name or pattern through the path splitter, and the names it makes through the file
// view: the parts fit together as the splitter promises, and no name leads out of its drive.
#include "fuzz_check.h"
#include "platform/dos_names.h"
#include "program/path_splitter.h"
#include "support/program_fixture.h"

using namespace tolvar;

namespace {

bool StartsWithPath(std::string_view path, std::string_view root) {
  if (!path.starts_with(root)) return false;
  return path.size() == root.size() || root.ends_with('/') || path[root.size()] == '/';
}

// A name the file view can resolve stays below the directory of its drive.
void CheckStaysOnItsDrive(const DosFiles& files, std::string_view name) {
  const ResolvedName resolved = ResolveDosName(files, name);
  if (resolved.error != dos_error::kNone) return;
  FUZZ_CHECK(StartsWithPath(resolved.path, resolved.root));
  const HostName host = files.ToHost(name);
  if (host.error == dos_error::kNone) FUZZ_CHECK(StartsWithPath(host.path, resolved.root));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  static testing::ProgramFixture f;
  static const bool mapped = [] {
    f.tree.MakeDirectory("d/sub");
    f.tree.WriteFile("d/sub/File.Txt", "x");
    f.MapDrive('D', "d");
    return true;
  }();
  (void)mapped;
  State& s = f.program->state;

  const std::string typed = TypedFileName(name);
  FUZZ_CHECK(typed.find('/') == std::string::npos);
  const std::string directory = DirectoryOf(name);
  FUZZ_CHECK(directory.empty() || ((directory.ends_with('\\') || directory.ends_with(':')) &&
                                   name.starts_with(directory)));

  SplitFileSpec(*f.program, typed);
  FUZZ_CHECK(s.CurrentDir == s.SpecDrive + s.SpecPath);
  FUZZ_CHECK(s.SpecDrive.ends_with(':'));
  FUZZ_CHECK(s.SpecPath.starts_with('\\') && s.SpecPath.ends_with('\\'));
  FUZZ_CHECK(!s.SpecRoot.empty() && s.SpecName == s.SpecRoot + "." + s.SpecExt);
  FUZZ_CHECK(s.FileSpec.find('\\') == std::string::npos);

  CheckStaysOnItsDrive(*f.files, typed);
  CheckStaysOnItsDrive(*f.files, s.CurrentDir + s.SpecName);
  return 0;
}
