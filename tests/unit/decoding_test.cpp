/*
 * Follows the way from a menu key to a finished decoder run: the key selects a program, the user's
 * answer is checked as an output name, and RunDecoder writes the lines to a work file and starts
 * the program on it. The run tests put a script on PATH in place of a decoder; it records its
 * arguments, directory and input for the test to compare. In all of them the work file must be
 * gone afterwards.
 */
#include "output/decoding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/shell.h"
#include "platform/write_faults.h"
#include "support/fake_programs.h"
#include "support/scratch_directory.h"
#include "support/scratch_drive.h"

namespace tolvar {
namespace {

using Kind = OutputNameAnswer::Kind;
using testing::ScratchDirectory;

TEST(DecoderForKey, MenuKeysInEitherCase) {
  struct Case {
    Key key;
    std::optional<std::string_view> decoder;
  };
  // "u" and "x" lead to the same program. An extended key that carries the code of "u" is another
  // key and selects nothing.
  for (const Case& c : {Case{Key::Char('u'), "uxdecode"}, Case{Key::Char('U'), "uxdecode"},
                        Case{Key::Char('x'), "uxdecode"}, Case{Key::Char('B'), "b64dcode"},
                        Case{Key::Char('q'), "quotprnt"}, Case{Key::Char('h'), "htmstrip"},
                        Case{Key::Char('z'), std::nullopt}, Case{keys::Enter, std::nullopt},
                        Case{Key::Ext('u'), std::nullopt}})
    EXPECT_EQ(DecoderForKey(c.key), c.decoder) << KeyName(c.key);
}

// A slash, a backslash or a colon anywhere refuses the answer, and so do "." and "..", even with
// blanks around them; "..." is an ordinary name. An answer of blanks counts as none, but the
// blanks around a real name are kept. The name comes back in UTF-8.
TEST(ReadOutputNameAnswer, NamesWithoutAPathOnly) {
  struct Case {
    const char* answer;
    Kind kind;
    const char* name;
  };
  const Case cases[] = {
      {"*", Kind::kCancel, ""},
      {"", Kind::kNoName, ""},
      {"   ", Kind::kNoName, ""},
      {"pic.gif", Kind::kName, "pic.gif"},
      {" my file ", Kind::kName, " my file "},
      {"it's $x;`y`", Kind::kName, "it's $x;`y`"},
      {"..", Kind::kRefused, ""},
      {" . ", Kind::kRefused, ""},
      {"..\\up.txt", Kind::kRefused, ""},
      {"sub\\x", Kind::kRefused, ""},
      {"/etc/x", Kind::kRefused, ""},
      {"a/b", Kind::kRefused, ""},
      {"C:x", Kind::kRefused, ""},
      {"...", Kind::kName, "..."},
      {"r\x82sum\x82.txt", Kind::kName, "r\xC3\xA9sum\xC3\xA9.txt"},  // typed in CP437
  };
  for (const Case& c : cases) {
    const OutputNameAnswer answer = ReadOutputNameAnswer(c.answer);
    EXPECT_EQ(answer.kind, c.kind) << c.answer;
    EXPECT_EQ(answer.name, c.name) << c.answer;
  }
}

// A decoder on PATH that records its arguments, its working directory and its input.
class RunDecoderTest : public testing::ScratchDriveTest {
 protected:
  RunDecoderTest() {
    scratch.MakeDirectory("mail");
    // The scratch directory comes first so that the script is found under the decoder's name. The
    // system directories stay because the script itself calls cat.
    env.Set("PATH", bin.Root() + ":/usr/bin:/bin");
    const std::string rec = record.Root();
    // Each argument goes to a file of its own, arg.1 and onwards, written without a line feed, so
    // a name with blanks or quotes can be compared exactly. With DECODER_THEN unset the last
    // command is ":", which does nothing.
    testing::WriteScript(bin.Path("b64dcode"),
                         "n=0; for a in \"$@\"; do n=$((n+1)); printf '%s' \"$a\" > '" + rec +
                             "'/arg.$n; done; echo $n > '" + rec + "'/count; pwd > '" + rec +
                             "'/pwd; cat \"$1\" > '" + rec + "'/input; ${DECODER_THEN:-:}");
  }
  // The Shell is made anew for each run, so what a test sets in env beforehand takes effect. The
  // first line ends in two blanks to show that they reach the work file.
  DecoderRun Run(const std::optional<std::string>& name) {
    Shell shell(env);
    const std::vector<std::string> lines{"QUJD  ", "RA=="};
    return RunDecoder(files, "C:\\MAIL\\", "b64dcode", LinesOf(lines), name,
                      [&shell](const OutsideCommand& c) {
                        return shell.Run(c.command, c.args, c.workingDirectory);
                      });
  }
  std::string Recorded(const std::string& what) const { return record.ReadFile(what); }

  ScratchDirectory bin, record;
  Environment env;
};

TEST_F(RunDecoderTest, TheDecoderGetsTheWorkFileAndTheNameAsTyped) {
  // Quotes, a variable, backquotes and a command substitution: the name must arrive as one
  // argument with nothing expanded. Had a shell evaluated it, a file "pwned" would lie in the
  // working directory.
  const std::string hostile = "it's \"$HOME\"; `touch pwned` $(x) a b";
  const DecoderRun run = Run(hostile);
  EXPECT_EQ(run.error, dos_error::kNone);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Recorded("count"), "2\n");
  EXPECT_EQ(Recorded("arg.1"), scratch.Path("mail/TOL-TEMP.Enc"));
  EXPECT_EQ(Recorded("arg.2"), hostile);
  EXPECT_EQ(Recorded("input"), "QUJD  \r\nRA==\r\n");
  // canonical resolves links in the scratch path, and the line feed is the one that pwd prints.
  EXPECT_EQ(Recorded("pwd"), std::filesystem::canonical(scratch.Path("mail")).string() + "\n");
  EXPECT_FALSE(scratch.Exists("mail/TOL-TEMP.Enc"));
  EXPECT_FALSE(scratch.Exists("mail/pwned"));

  Run(std::nullopt);
  EXPECT_EQ(Recorded("count"), "1\n");
}

// The work file goes whatever the decoder did: failed, removed it, or put a link there.
TEST_F(RunDecoderTest, TheWorkFileIsRemovedWhateverTheDecoderDoes) {
  // One case speaks of a link to this file; its content has to outlast the removal of the work
  // file.
  scratch.WriteFile("keep", "keep");
  for (const std::string& then : std::vector<std::string>{
           "exit 3", "rm \"$1\"", "rm \"$1\"; ln -s " + scratch.Path("keep") + " \"$1\"",
           "kill -KILL $$"}) {
    env.Set("DECODER_THEN", then);
    Run(std::nullopt);
    EXPECT_FALSE(scratch.Exists("mail/TOL-TEMP.Enc")) << then;
    EXPECT_EQ(scratch.ReadFile("keep"), "keep") << then;
  }
}

// A leftover work file, or a link put in its place, is replaced and never written through.
TEST_F(RunDecoderTest, TheWorkFileIsMadeAfresh) {
  scratch.WriteFile("target", "target");
  scratch.MakeSymlink("mail/TOL-TEMP.Enc", scratch.Path("target"));
  Run(std::nullopt);
  EXPECT_EQ(Recorded("input"), "QUJD  \r\nRA==\r\n");
  EXPECT_EQ(scratch.ReadFile("target"), "target");
}

TEST_F(RunDecoderTest, NothingRunsOnAWorkFileNotWrittenWhole) {
  auto faults = std::make_shared<WriteFaults>();
  files.InjectFaults(faults);
  // The very first write fails. The missing "count" file then proves that the decoder was never
  // started, and the partly written work file must not stay behind either.
  faults->FailAt(WriteFaults::Call::Write, 1);
  const DecoderRun run = Run("out");
  EXPECT_EQ(run.error, dos_error::kDiskFull);
  EXPECT_FALSE(std::filesystem::exists(record.Path("count")));
  EXPECT_FALSE(scratch.Exists("mail/TOL-TEMP.Enc"));
}

}  // namespace
}  // namespace tolvar
