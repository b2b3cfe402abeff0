// Preparing a source before it is read: the HTML question and the outside converter, the
// series members, the reading message and the Ctrl+Z purge.
#include "start/source_preparation.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fake_programs.h"
#include "support/program_fixture.h"

namespace tolvar {
namespace {

using testing::ProgramFixture;
using testing::ReadFile;
using testing::WriteScript;

// The tag opens the file, which is what makes it a page. The same tag inside a sentence raises no
// question, as PlainTextIsNotAsked shows.
constexpr const char* kPage = "<html>\r\n<body>Hello</body>\r\n</html>\r\n";
constexpr const char* kConverted = "C:\\TOL-TEMP.$$$";

// Calls PrepareSource directly, with the state set by hand to what the menus would have left
// there. The tests then read the state it leaves for the reader, the messages on the screen and
// the files on the disk.
class SourcePreparation : public ::testing::Test {
 protected:
  // TypeHtml::Text makes PrepareSource look for a page and ask about it. Tests concerned with a
  // series or Ctrl+Z set it to Off.
  SourcePreparation() {
    s().CurrentDir = "C:\\";
    s().TypeNewsMail = 0;
    s().TypeHtml = TypeHtml::Text;
  }
  State& s() { return f.program->state; }

  // A converter that records its arguments, one per line, and writes `output` to the second.
  void InstallConverter(const std::string& output, int status = 0) {
    f.tree.MakeDirectory("bin");
    // Because "$@" is quoted, an argument broken up on its way would show as extra lines in args.
    // The output is used as the format of the shell's printf, which turns the callers' \\r\\n into
    // line ends, so a percent sign in it would need doubling. Empty output drops that command, and
    // no output file is created.
    WriteScript(f.tree.Path("bin/HTMSTRIP"),
                "printf '%s\\n' \"$@\" > '" + f.tree.Path("args") + "'\n" +
                    (output.empty() ? "" : "printf '" + output + "' > \"$2\"\n") + "exit " +
                    std::to_string(status));
  }
  // The keys must cover the questions that come up. One too few throws KeyScriptEnded out of here
  // and fails the test.
  void Prepare(const std::string& source, const std::string& keys) {
    s().SourceFile = "C:\\" + source;
    f.console.Type(keys);
    PrepareSource(*f.program);
  }
  ProgramFixture f;
};

TEST_F(SourcePreparation, AsksBeforeConvertingAPage) {
  f.tree.WriteFile("PAGE.HTM", kPage);
  InstallConverter("Hello\\r\\n");
  Prepare("PAGE.HTM", "x");
  EXPECT_EQ(f.Line(3), " File C:\\PAGE.HTM apparently HTML formattet -");
  EXPECT_EQ(f.Line(4), " press  -- [any key] to invoke");
  EXPECT_EQ(f.Line(5), "           (external!) HTML-interpreter,");
  EXPECT_EQ(f.Line(6), "        -- [a] to load as is (ASCCI),");
  EXPECT_EQ(f.Line(7), "        -- or [ESC] to exit          ==>");
  // The console is suspended once for the one run of the converter. Tests in which no converter
  // runs expect 0.
  EXPECT_EQ(f.console.Suspensions(), 1);
}

TEST_F(SourcePreparation, AConvertedPageIsReadFromTheConvertersOutput) {
  f.tree.WriteFile("PAGE.HTM", kPage);
  InstallConverter("Hello\\r\\n");
  Prepare("PAGE.HTM", "x");
  // The converter is a host program, so it gets host paths and not DOS names: first the page, then
  // the file to write.
  EXPECT_EQ(ReadFile(f.tree.Path("args")),
            f.tree.Path("PAGE.HTM") + "\n" + f.tree.Path("TOL-TEMP.$$$") + "\n");
  EXPECT_EQ(s().TypeHtml, TypeHtml::Converted);
  EXPECT_EQ(s().SourceFile, kConverted);
  // SourceFile now names the temporary file, while SpecRoot and SpecExt still hold the name of the
  // page the user chose.
  EXPECT_EQ(s().SpecRoot, "PAGE");
  EXPECT_EQ(s().SpecExt, "HTM");
  EXPECT_EQ(f.Text(25, 1, 30), " Reading: C:\\TOL-TEMP.$$$     ");
  EXPECT_EQ(f.Text(25, 59), " ... please wait ...  ");
  EXPECT_TRUE(f.Highlighted(25, 2));
}

TEST_F(SourcePreparation, APageWithAnAwkwardNameReachesTheConverterAsOneArgument) {
  // Blanks, quotes, a variable, a semicolon and backquotes would each change or split the name if
  // a shell read it unquoted. The recorded argument must equal it to the letter.
  const std::string name = "my page 'x' $HOME;`id`.htm";
  f.tree.WriteFile(name, kPage);
  InstallConverter("Hello\\r\\n");
  Prepare(name, "x");
  EXPECT_EQ(ReadFile(f.tree.Path("args")),
            f.tree.Path(name) + "\n" + f.tree.Path("TOL-TEMP.$$$") + "\n");
  EXPECT_EQ(s().TypeHtml, TypeHtml::Converted);
}

TEST_F(SourcePreparation, AReadsThePageAsItIs) {
  f.tree.WriteFile("PAGE.HTM", kPage);
  InstallConverter("Hello\\r\\n");
  Prepare("PAGE.HTM", "A");
  EXPECT_EQ(f.Line(8), " (No HTML interpretation)");
  EXPECT_EQ(s().TypeHtml, TypeHtml::Text);
  EXPECT_EQ(s().SourceFile, "C:\\PAGE.HTM");
  EXPECT_EQ(f.console.Suspensions(), 0);
}

TEST_F(SourcePreparation, EscAtTheQuestionEndsTheProgram) {
  f.tree.WriteFile("PAGE.HTM", kPage);
  s().SourceFile = "C:\\PAGE.HTM";
  f.console.Type("<Esc>");
  EXPECT_THROW(PrepareSource(*f.program), ProgramEnd);
}

// No key is queued, so a question would end the script and fail the test.
TEST_F(SourcePreparation, PlainTextIsNotAsked) {
  f.tree.WriteFile("NOTE.TXT", "Dear reader,\r\nthe tag <html> starts a page\r\n");
  Prepare("NOTE.TXT", "");
  EXPECT_EQ(s().TypeHtml, TypeHtml::Text);
  EXPECT_EQ(f.Text(25, 1, 22), " Reading: C:\\NOTE.TXT ");
}

TEST_F(SourcePreparation, AnEarlierConversionIsForgottenForTheNextSource) {
  f.tree.WriteFile("NOTE.TXT", "plain\r\n");
  s().TypeHtml = TypeHtml::Converted;
  Prepare("NOTE.TXT", "");
  EXPECT_EQ(s().TypeHtml, TypeHtml::Text);
}

// Each leaves the page to be read as text after the message and a key.
struct FailedConversion {
  // It also becomes the name of the test, so it may hold letters and digits but no blanks.
  const char* what;
  std::string output;
  int status;
};

class ConversionFailure : public SourcePreparation,
                          public ::testing::WithParamInterface<FailedConversion> {};

TEST_P(ConversionFailure, ShowsThePageAsText) {
  f.tree.WriteFile("PAGE.HTM", kPage);
  // Without this older file, a converter that writes nothing could not be told from one whose
  // stale output is mistaken for a fresh result. The file must be gone at the end in both cases.
  f.tree.WriteFile("TOL-TEMP.$$$", "left from an earlier run\r\n");
  InstallConverter(GetParam().output, GetParam().status);
  // The x starts the converter and the y answers the message about its failure.
  Prepare("PAGE.HTM", "xy");
  EXPECT_EQ(f.Line(8), " File not HTML or other file error - show as ASCII [any key] - [ESC]: exit")
      << GetParam().what;
  EXPECT_EQ(f.console.Bells().back(), (Bell{800, 2}));
  EXPECT_EQ(s().TypeHtml, TypeHtml::Text);
  EXPECT_EQ(s().SourceFile, "C:\\PAGE.HTM");
  EXPECT_FALSE(f.program->files.FileExists("C:\\TOL-TEMP.$$$"));
  EXPECT_EQ(f.Text(25, 1, 22), " Reading: C:\\PAGE.HTM ");
}

// Success needs both a status of 0 and an output file: the first case lacks the file, the second
// writes half a page but exits with 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionFailure,
    ::testing::Values(FailedConversion{"ConverterWritesNothing", "", 0},
                      FailedConversion{"ConverterReportsAFailure", "half\\r\\n", 3}),
    [](const ::testing::TestParamInfo<FailedConversion>& param) { return param.param.what; });

// Without a converter on PATH the message says so, and the page is read as text.
TEST_F(SourcePreparation, AMissingConverterIsToldAsMissing) {
  f.tree.WriteFile("PAGE.HTM", kPage);
  f.tree.WriteFile("TOL-TEMP.$$$", "left from an earlier run\r\n");
  Prepare("PAGE.HTM", "xy");
  EXPECT_EQ(f.Line(9), " No HTML interpreter \"HTMSTRIP.exe\" available !");
  EXPECT_EQ(f.console.Bells().back(), (Bell{800, 2}));
  EXPECT_EQ(f.console.Suspensions(), 0);
  EXPECT_EQ(s().TypeHtml, TypeHtml::Text);
  EXPECT_EQ(s().SourceFile, "C:\\PAGE.HTM");
  EXPECT_FALSE(f.program->files.FileExists("C:\\TOL-TEMP.$$$"));
}

// No converter is installed, so the x leads to the message about a missing one, and Esc answers
// that.
TEST_F(SourcePreparation, EscAfterAFailedConversionEndsTheProgram) {
  f.tree.WriteFile("PAGE.HTM", kPage);
  s().SourceFile = "C:\\PAGE.HTM";
  f.console.Type("x<Esc>");
  EXPECT_THROW(PrepareSource(*f.program), ProgramEnd);
}

TEST_F(SourcePreparation, AnInterpreterThatCannotStartIsReported) {
  // The shell object is then built again from f.env, so that it is made with this COMSPEC.
  f.env.Set("COMSPEC", "NO-SUCH-SHELL");
  *f.shell = Shell(f.env);
  f.tree.WriteFile("PAGE.HTM", kPage);
  Prepare("PAGE.HTM", "xy");
  EXPECT_EQ(f.Line(9), " No HTML interpreter \"HTMSTRIP.exe\" available !");
  EXPECT_EQ(f.Line(10), " [any key] to continue - [ESC]:exit");
  EXPECT_EQ(s().TypeHtml, TypeHtml::Text);
  EXPECT_EQ(s().ErrorFlag, 0);
}

TEST_F(SourcePreparation, ASeriesStartsAtItsFirstMember) {
  // BOX.2 is written first, so that starting at BOX.1 shows the order of names and not that of
  // creation.
  f.tree.WriteFile("BOX.2", "two\r\n");
  f.tree.WriteFile("BOX.1", "one\r\n");
  s().TypeHtml = TypeHtml::Off;
  s().SeriesActive = 1;
  s().SeriesMode = SeriesMode::SameRoot;
  s().SeriesDir = "C:\\";
  s().SeriesRoot = "BOX";
  Prepare("BOX.*", "");
  EXPECT_EQ(s().SeriesCount, 2);
  EXPECT_EQ(s().SourceFile.substr(0, 8), "C:\\BOX.1");
  EXPECT_EQ(f.Line(25).substr(0, 18), " Reading all BOX.*");
}

// No file matches *.NONE. The series is switched off and the source name emptied, and FileSpec is
// left on the whole directory.
TEST_F(SourcePreparation, ASeriesWithoutMembersIsNotRead) {
  s().TypeHtml = TypeHtml::Off;
  s().SeriesActive = 1;
  s().SeriesMode = SeriesMode::SameExtension;
  s().SeriesDir = "C:\\";
  s().SeriesExt = "NONE";
  Prepare("*.NONE", "");
  EXPECT_EQ(s().SeriesActive, 0);
  EXPECT_EQ(s().SourceFile, "");
  EXPECT_EQ(s().FileSpec, "C:\\*.*");
}

class CtrlZSwitch : public SourcePreparation {
 protected:
  CtrlZSwitch() {
    s().TypeHtml = TypeHtml::Off;
    s().TypeNewsMail = 1;
    s().PurgeCtrlZ = 1;
    f.tree.WriteFile("MAILBOXFILE.TXT", kText);
  }
  // The first Ctrl+Z is a stray one inside the text, the second ends the file as DOS programs mark
  // it. The escape \x1a stops before "two" because t is not a hex digit.
  static constexpr const char* kText = "one\x1atwo\r\n\x1a";
};

TEST_F(CtrlZSwitch, AsksWhetherTheFileIsTheRightOne) {
  // The name has 15 characters and the question shows the last 12, so "MAI" is cut off.
  s().SourceFile = "C:\\MAILBOXFILE.TXT";
  EXPECT_THROW(PrepareSource(*f.program), KeyScriptEnded);
  EXPECT_EQ(f.Line(25),
            " Switch for ^Z set: sure LBOXFILE.TXT is the right file ? [y] to continue");
  EXPECT_EQ(f.console.Bells().back(), (Bell{800, 2}));
}

// The stray byte becomes a blank, which keeps the file's length, and the closing Ctrl+Z stays.
TEST_F(CtrlZSwitch, YBlanksTheStrayCtrlZOnDisk) {
  Prepare("MAILBOXFILE.TXT", "Y");
  EXPECT_EQ(ReadFile(f.tree.Path("MAILBOXFILE.TXT")), "one two\r\n\x1a");
  EXPECT_EQ(s().PurgeCtrlZ, 0);
  EXPECT_EQ(f.Text(25, 1, 30), " Reading: C:\\MAILBOXFILE.TXT  ");
}

// The switch is cleared after a refusal too, just as after a yes.
TEST_F(CtrlZSwitch, AnyOtherKeyLeavesTheFileAlone) {
  Prepare("MAILBOXFILE.TXT", "n");
  EXPECT_EQ(ReadFile(f.tree.Path("MAILBOXFILE.TXT")), kText);
  EXPECT_EQ(s().PurgeCtrlZ, 0);
}

}  // namespace
}  // namespace tolvar
