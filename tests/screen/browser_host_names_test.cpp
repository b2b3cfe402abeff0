// Host names that hold "\": every command acts on the entry listed, never on the file its
// backslashes and ".." parts would name as a path (here T\victim.txt beside T\sub).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "listing/dir_listing.h"
#include "support/browser_session.h"
#include "support/fake_programs.h"
#include "support/program_fixture.h"
#include "text/basic_text.h"
#include "viewtools/pick_list.h"

namespace tolvar {
namespace {

using testing::ProgramFixture;
using testing::ReadFile;
using testing::Recorder;

// Read as a path from T\sub, "x" and the first ".." cancel out, the second ".." climbs to T, and
// victim.txt is the planted victim. As a host name it is one file in T/sub, since "\" is an
// ordinary character there.
constexpr const char* kName = "x\\..\\..\\victim.txt";
constexpr const char* kListed = "T/sub/x\\..\\..\\victim.txt";
constexpr const char* kVictim = "T/victim.txt";
constexpr const char* kSub = "C:\\T\\SUB\\";

// The two files hold different text, so a later check can tell by content which one a command read
// or wrote. T/OUT must exist before the copy case names it as its target.
void Plant(ProgramFixture& f) {
  f.tree.WriteFile(kVictim, "IMPORTANT\n");
  f.tree.WriteFile(kListed, "junk\n");
  f.tree.MakeDirectory("T/OUT");
}

// Besides the victim's text this looks for a stray victim.txt in T/sub and T/OUT, which is what a
// command would leave if it kept only the part after the last backslash.
void ExpectVictimUntouched(const ProgramFixture& f, const std::string& what) {
  EXPECT_EQ(f.tree.ReadFile(kVictim), "IMPORTANT\n") << what;
  EXPECT_FALSE(f.tree.Exists("T/sub/victim.txt")) << what;
  EXPECT_FALSE(f.tree.Exists("T/OUT/victim.txt")) << what;
}

TEST(BrowserHostNames, TheEntryShowsTheNameItHas) {
  ProgramFixture f;
  Plant(f);
  f.program->state.FileSpec = std::string(kSub) + "*.*";
  // Two Downs pass "." and ".."; the script then ends at the question, so KeyScriptEnded leaves
  // the prompt on the screen to be read.
  f.console.Type("<Down><Down><Del>");
  EXPECT_THROW(testing::ChooseSource(*f.program), KeyScriptEnded);
  // The field has 8 columns for the part before the first dot and 4 for the rest: "x\" is padded
  // to 8, and "..\..\victim.txt" is cut to "..\" with "~" in the last column.
  EXPECT_EQ(f.Text(6, 1, 12), "x\\      ..\\~");
  EXPECT_EQ(f.Line(25), " Delete: C:\\T\\SUB\\x\\      ..\\~ - confirm: [y]es !");
}

TEST(BrowserHostNames, EveryCommandActsOnTheListedFile) {
  struct Case {
    const char* command;
    const char* keys;
    const char* recorded;  // the outside program the command starts, if any
    std::function<void(ProgramFixture&, const std::string& args)> check;
  };
  const Case cases[] = {
      {"delete", "<Del>y<Esc>", nullptr,
       [](ProgramFixture& f, const std::string&) { EXPECT_FALSE(f.tree.Exists(kListed)); }},
      {"rename", "<F7>NEW.TXT<Enter><Esc>", nullptr,
       [](ProgramFixture& f, const std::string&) {
         EXPECT_EQ(f.tree.ReadFile("T/sub/NEW.TXT"), "junk\n");
         EXPECT_FALSE(f.tree.Exists(kListed));
       }},
      {"copy", "<F4> C:\\T\\OUT\\<Enter><Enter><Enter><Esc>", nullptr,
       [](ProgramFixture& f, const std::string&) {
         // The target typed is just a directory, so the copy must take the whole listed name,
         // backslashes included, as one file name in T/OUT.
         EXPECT_EQ(f.tree.ReadFile(std::string("T/OUT/") + kName), "junk\n");
         EXPECT_EQ(f.tree.ReadFile(kListed), "junk\n");
       }},
      {"print", "<F9><Esc>", nullptr,
       [](ProgramFixture& f, const std::string&) {
         EXPECT_EQ(f.tree.ReadFile("printer.out"), "junk\r\n");
       }},
      {"edit", "<F5><Esc>", "myedit",
       [](ProgramFixture& f, const std::string& args) {
         EXPECT_EQ(args, f.tree.Path(kListed) + "\n");
       }},
      {"hook-in", "<F6><Esc>", "HOOK-IN",
       [](ProgramFixture& f, const std::string& args) {
         EXPECT_EQ(args, f.tree.Path(kListed) + "\n");
       }},
      {"hook2", "<C-F3><Enter><Enter><Esc>", "HOOK2",
       [](ProgramFixture&, const std::string& args) {
         // This command hands over the bare name, where the two rows above expect the full host
         // path.
         EXPECT_EQ(args, std::string(kName) + "\n");
       }},
      {"choose", "<Enter>", nullptr,
       [](ProgramFixture& f, const std::string&) {
         // The chosen FileSpec is mapped back to a host path before comparing, because that
         // mapping decides which file is opened later.
         EXPECT_EQ(f.files->ToHost(f.program->state.FileSpec).path, f.tree.Path(kListed));
       }},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    Plant(f);
    // Printer output goes to a file in the tree. The variable is set before Devices is built anew
    // from the environment.
    f.env.Set("TOLVAR_LPT1", f.tree.Path("printer.out"));
    *f.devices = Devices(f.env);
    std::optional<Recorder> recorder;
    if (c.recorded) recorder.emplace(f, c.recorded);
    f.program->state.EditorCommand = "MYEDIT";
    f.program->state.FileSpec = std::string(kSub) + "*.*";
    f.console.Type(std::string("<Down><Down>") + c.keys);  // past "." and ".."
    testing::ChooseSource(*f.program);
    c.check(f, recorder ? recorder->Args() : std::string());
    ExpectVictimUntouched(f, c.command);
  }
}

// Picked in the pick list as the copy target, the listed file is the one replaced.
TEST(BrowserHostNames, APickedCopyTargetIsTheListedFile) {
  // NOTE.TXT, the window over the path list, in it the listing: "..", NOTE.TXT, PATHLIST.TOL
  // and the entry.
  const std::string pick = "<Down><Down><F4><F4><F4><Down><Down><Down><Enter>";
  // Both fixtures start from the same files, so the same keys lead to the same entry in each.
  auto start = [](ProgramFixture& f) {
    Plant(f);
    f.tree.WriteFile("T/sub/NOTE.TXT", "note\n");
    f.tree.WriteFile("T/sub/PATHLIST.TOL", "C:\\T\\OUT\\\r\n");
    f.program->state.FileSpec = std::string(kSub) + "*.*";
  };
  ProgramFixture shown;
  start(shown);
  shown.console.Type(pick);
  // The first run stops at the copy prompt to read the picked name; the second plays the same keys
  // on through the copy.
  EXPECT_THROW(testing::ChooseSource(*shown.program), KeyScriptEnded);
  EXPECT_EQ(shown.Line(25), " Copy to: C:\\T\\SUB\\x\\..\\..\\victim.txt");

  ProgramFixture f;
  start(f);
  f.console.Type(pick + "<Enter><Enter>y<Esc>");  // the copy, and "y" to replace the file
  testing::ChooseSource(*f.program);
  EXPECT_EQ(f.tree.ReadFile(kListed), "note\n");
  ExpectVictimUntouched(f, "copy target");
}

// The browser's state in C:\T\SUB\ for the pick list window.
void ListSub(ProgramFixture& f) {
  Plant(f);
  State& s = f.program->state;
  s.FileSpec = std::string(kSub) + "*.*";
  ListDirectory(*f.program);
  // The listing is made from FileSpec first. Clearing it afterwards means that a later value can
  // come only from the pick.
  s.FileSpec.clear();
  s.PickFromDirectory = 1;
  s.PathPickMode = 0;
}

TEST(BrowserHostNames, ThePickListHandsBackAndLoadsTheListedFile) {
  ProgramFixture f;
  ListSub(f);
  f.console.Type("<Down><Enter>");  // past "..", onto the file
  PickFromList(*f.program);
  EXPECT_EQ(f.files->ToHost(f.program->state.FileSpec).path, f.tree.Path(kListed));

  ProgramFixture star;  // "*" reads the entry as a list file
  ListSub(star);
  star.console.Type("<Down>*");
  EXPECT_THROW(PickFromList(*star.program), KeyScriptEnded);
  // The entry's own text "junk" appears as a row of the list; reading the victim would have shown
  // "IMPORTANT".
  EXPECT_EQ(TrimRight(star.Text(7, 15, 38)), "junk");
  EXPECT_TRUE(star.Text(6, 15).starts_with("[*]:other / Buffer= C:\\T\\SUB\\x\\..\\"));
  ExpectVictimUntouched(star, "star");
}

TEST(BrowserHostNames, SeriesMembersAreTheListedFiles) {
  ProgramFixture f;
  Plant(f);
  State& s = f.program->state;
  // The directory keeps its closing backslash because the name is appended to it directly below.
  s.SeriesDir = kSub;
  s.SeriesMode = SeriesMode::AllFiles;
  ListSeries(*f.program);
  // The count is asserted before the entry is read, and entries start at index 1. The cut field is
  // for display; the full name beside it is what finds the file.
  ASSERT_EQ(s.SeriesCount, 1);
  EXPECT_EQ(s.SeriesFiles[1].field, "x\\      ..\\~");
  EXPECT_EQ(f.files->ToHost(s.SeriesDir + s.SeriesFiles[1].name).path, f.tree.Path(kListed));
}

}  // namespace
}  // namespace tolvar
