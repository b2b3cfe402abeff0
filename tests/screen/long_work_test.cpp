// Work that may take long: the screen shown before it starts, its progress on the bottom row
// once it has run for half a second (on the headless console's clock), and keys typed during
// it dropped instead of answering the next question.
#include "program/long_work.h"

#include <gtest/gtest.h>

#include <string>

#include "program/frame.h"
#include "start/source_preparation.h"
#include "start/startup.h"
#include "support/browser_session.h"
#include "support/fake_programs.h"
#include "support/viewer_session.h"

namespace tolvar {
namespace {

using testing::Mails;
using testing::ProgramFixture;
using testing::Viewed;
using testing::WriteScript;

constexpr int64_t kMegabyte = 1024 * 1024;

// The bottom row's percentage, or "" when it shows none.
std::string PercentOf(const std::string& row) {
  const std::string field = row.substr(LongWork::kPercentColumn - 1, 4);
  return field.back() == '%' ? field : "";
}

TEST(LongWork, ShowsThePercentageAfterHalfASecondAndDropsTheKeysTypedMeanwhile) {
  ProgramFixture f;
  ShowBar(*f.program, 25, "Reading: C:\\BIG.TXT");
  f.console.PrintAt(25, 59, " ... please wait ...");
  f.console.SetClockStep(100);
  f.console.TypeAhead("ab");
  f.console.Type("c");
  {
    LongWork work(*f.program);
    for (int64_t done = 0; done <= kMegabyte; done += 1000) work.Progress(done, kMegabyte);
  }
  const std::vector<std::string> shown = f.console.RefreshedRows(25);
  ASSERT_GE(shown.size(), 3u);
  // Shown before the work, then each new percentage from the sixth look (600 ms) on.
  EXPECT_EQ(shown[0], " Reading: C:\\BIG.TXT" + std::string(38, ' ') + " ... please wait ..." +
                          std::string(2, ' '));
  EXPECT_EQ(PercentOf(shown[1]), " 37%");
  EXPECT_GT(std::stoi(PercentOf(shown.back())), 90);
  for (const std::string& row : shown) EXPECT_EQ(row.substr(0, 75), shown[0].substr(0, 75));
  EXPECT_TRUE(f.Highlighted(25, 79));
  EXPECT_EQ(f.console.KeysLeft(), 1u);
  EXPECT_EQ(f.console.WaitKey(), Key::Char('c'));
}

TEST(LongWork, WorkDoneWithinHalfASecondShowsNoPercentage) {
  ProgramFixture f;
  f.console.SetClockStep(1);
  {
    LongWork work(*f.program);
    for (int64_t done = 0; done <= kMegabyte; done += 1000) work.Progress(done, kMegabyte);
  }
  EXPECT_EQ(f.console.RefreshedRows(25), std::vector<std::string>{std::string(80, ' ')});
}

// A Mailfile of about 1.2 MB, opened from the command line as the main loop opens it.
class LongPass : public ::testing::Test {
 protected:
  LongPass() { f.tree.WriteFile("NEWS.TXT", Mails(200, 300)); }
  void Start(const std::string& keys) {
    f.console.Type(keys);
    EXPECT_THROW(RunTolvar(*f.program, {"C:\\NEWS.TXT"}, ""), KeyScriptEnded);
  }
  ProgramFixture f;
};

TEST_F(LongPass, TheReadingMessageIsShownBeforeThePassAndItsProgressDuringIt) {
  f.console.SetClockStep(100);
  Start("<Enter>");
  const std::vector<std::string> shown = f.console.RefreshedRows(25);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0], " Reading: C:\\NEWS.TXT" + std::string(37, ' ') + " ... please wait ..." +
                          std::string(2, ' '));
  EXPECT_NE(PercentOf(shown[1]), "");
  EXPECT_EQ(shown[1].substr(0, 75), shown[0].substr(0, 75));
  EXPECT_TRUE(f.Line(25).starts_with(" Msg.# 1  of 200")) << f.Line(25);
}

TEST_F(LongPass, KeysTypedDuringThePassAreDropped) {
  f.console.Type("<Enter>");
  f.console.TypeAhead("<Esc>");  // would leave the viewer for the browser
  Start("");
  EXPECT_TRUE(f.Line(25).starts_with(" Msg.# 1  of 200")) << f.Line(25);
}

TEST(LongPassQuestion, KeysTypedDuringThePassDoNotAnswerTheQuestionAfterIt) {
  Viewed v;
  std::string text;
  for (int n = 1; n <= kMaxItems + 6; ++n)
    text += "From: a\r\nSubject: " + std::to_string(n) + "\r\n.\r\n";
  v.f.tree.WriteFile("MANY.TXT", text);
  v.f.console.TypeAhead("x");
  v.Open("MANY.TXT", "");
  EXPECT_FALSE(v.left);
  EXPECT_EQ(v.f.Line(25), " More than " + std::to_string(kMaxItems) + " items: the items after " +
                              std::to_string(kMaxItems) + " are not listed  [any key]");
}

// The other long work, each ending at a question that a key typed during it would answer.
TEST(OtherLongWork, AnItemLoadedInLongModeShowsTheMessageFirstAndDropsTheKeysTypedMeanwhile) {
  Viewed v;
  v.f.tree.WriteFile("NEWS.TXT", Mails(1, 600) + Mails(1));
  v.Open("NEWS.TXT", "<Esc>");  // the index is made, so that the next opening runs no pass
  v.f.program->freeMemory = 60000;
  v.f.console.TypeAhead("<Esc>");
  v.Open("NEWS.TXT", "");
  EXPECT_FALSE(v.left);
  EXPECT_EQ(v.f.console.RefreshedRows(25).back(),
            " Long file: lines will show not-wrapped, maybe cut (to max.80) ...please wait!  ");
  EXPECT_EQ(v.s().LongItem, 1);
}

TEST(OtherLongWork, ThePurgeShowsTheReadingMessageFirstAndDropsTheKeysTypedMeanwhile) {
  ProgramFixture f;
  f.tree.WriteFile("MAIL.TXT", "one\x1atwo\r\n");
  State& s = f.program->state;
  s.PurgeCtrlZ = 1;
  s.SourceFile = "C:\\MAIL.TXT";
  f.console.Type("y");
  f.console.TypeAhead("q");
  PrepareSource(*f.program);
  EXPECT_EQ(f.console.KeysLeft(), 0u);
  EXPECT_TRUE(f.console.RefreshedRows(25).at(0).starts_with(" Reading: C:\\MAIL.TXT "));
}

TEST(OtherLongWork, TheHtmlConversionDropsTheKeysTypedMeanwhile) {
  ProgramFixture f;
  f.tree.WriteFile("PAGE.HTM", "<html>\r\n</html>\r\n");
  f.tree.MakeDirectory("bin");
  WriteScript(f.tree.Path("bin/HTMSTRIP"), "exit 0");  // converts nothing
  State& s = f.program->state;
  s.CurrentDir = "C:\\";
  s.SetSourceType(SourceType::Html);
  s.SourceFile = "C:\\PAGE.HTM";
  f.console.Type("x");
  f.console.TypeAhead("<Esc>");  // would end the program
  EXPECT_THROW(PrepareSource(*f.program), KeyScriptEnded);
  EXPECT_EQ(f.console.RefreshedRows(7).at(0),
            "        -- or [ESC] to exit          ==>" + std::string(40, ' '));
  EXPECT_EQ(f.Line(8),
            " File not HTML or other file error - show as ASCII [any key] - [ESC]: exit");
}

TEST(OtherLongWork, AFailedCopyShowsTheBusyMarkFirstAndDropsTheKeysTypedMeanwhile) {
  ProgramFixture f;
  f.tree.WriteFile("A.TXT", "text\r\n");
  f.program->state.CopyTarget = "C:\\NODIR\\";
  f.program->state.FileSpec = "C:\\*.*";
  f.console.Type("<F4><Enter><Enter>");
  f.console.TypeAhead("<Esc>");  // would leave the copy prompt
  EXPECT_THROW(testing::ChooseSource(*f.program), KeyScriptEnded);
  EXPECT_EQ(f.console.RefreshedRows(25).at(0).substr(64, 4), " \xFE\xFE\xFE");
  EXPECT_EQ(f.Line(25), " Copy to: C:\\NODIR\\[+A.TXT]");
}

TEST(OtherLongWork, AFailedPrintDropsTheKeysTypedMeanwhile) {
  ProgramFixture f;
  f.tree.WriteFile("A.TXT", "text\r\n");
  f.env.Set("TOLVAR_LPT1", "|exit 1");
  *f.devices = Devices(f.env);
  f.program->state.FileSpec = "C:\\*.*";
  f.console.Type("<F9>");
  f.console.TypeAhead("x");  // would answer the message
  EXPECT_THROW(testing::ChooseSource(*f.program), KeyScriptEnded);
  EXPECT_EQ(f.console.RefreshedRows(25).at(0), std::string(80, ' '));  // cleared first
  EXPECT_EQ(f.Line(25),
            " Printer not ready - adjust, and repeat command !      [any key to continue]");
}

}  // namespace
}  // namespace tolvar
