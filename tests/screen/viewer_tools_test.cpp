/*
 * Scripts keystrokes into a test console and checks the status line on row 25, the program state
 * and the beeps for the key help, the search prompt, searching and the header menu line. The
 * prompts are called directly on a bare ProgramFixture, while Viewed runs them inside the whole
 * viewer on a small Mailfile. A prompt that still wants a key when the script runs out throws
 * KeyScriptEnded, which freezes the screen in the waiting state so that it can be examined. Cases
 * in a loop build a new fixture each time, so marks, options and search texts do not carry over.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "reader/viewer.h"
#include "support/viewer_session.h"
#include "viewtools/search_prompt.h"

namespace tolvar {
namespace {

using testing::Mails;
using testing::ProgramFixture;
using testing::Viewed;

// The order matters, since the tests pick a line by its index. Each begins with the blank of
// column 1, which HelpLine::text does not contain.
const char* const kHelpLines[] = {
    " [F1]:MarkTop [F2]:MarkEnd [F3]:Clear [^F3]:Xcode [F4]:Copy [F7]:Find [F9]:Prnt",
    " [F5]:Edit [^F5]:Reply [^F4]:Reply-Format  [F10]:Grab [^F10]:GetUrL  [F8]:Setup",
    " [F6]:Show Idx  [INS]:Set ***-Mark  [DEL]:Set DEL-mark  [^F2]:Toggle CHAR-set",
    " \x18/\x19:Scroll  ^PgUp/^PgDwn:Top/End  Home/End:Cursor(\x18\x19)  \x1b/\x1a:Prev./Next  "
    "ESC,SP",
};

TEST(KeyHelp, SpaceAndOtherKeysTurnThePagesRoundAndRound) {
  struct Case {
    const char* keys;
    int line;
  };
  for (const Case& c : {Case{"", 0}, Case{" ", 1}, Case{"  ", 2}, Case{"   ", 3}, Case{"    ", 0},
                        Case{"x", 1}, Case{"<F5>", 1},  // F5 is not on the first line
                        Case{" <F1>", 2}}) {
    ProgramFixture f;
    f.console.Type(c.keys);
    // The throw shows that the help was still waiting, so none of these keys closed it.
    EXPECT_THROW(ShowViewerKeyHelp(*f.program), KeyScriptEnded);
    EXPECT_EQ(f.Line(25), kHelpLines[c.line]) << c.keys;
    EXPECT_TRUE(f.Highlighted(25, 1));
  }
}

TEST(KeyHelp, AKeyOfTheLineShownIsHandedBack) {
  struct Case {
    const char* keys;
    std::string pending;
  };
  // An extended key is two bytes, a NUL and a scan code, so the length 2 is given: without it the
  // string would end at the NUL and be empty. F7 is accepted on the second line too, although its
  // text does not name it. Esc and Enter close the help with nothing pending.
  for (const Case& c : std::vector<Case>{{"<F7>", std::string("\0A", 2)},
                                         {" <F7>", std::string("\0A", 2)},
                                         {"  <Del>", std::string("\0S", 2)},
                                         {"<C-F3>", std::string("\0`", 2)},
                                         {"<Esc>", ""},
                                         {"  <Enter>", ""}}) {
    ProgramFixture f;
    f.console.Type(c.keys);
    ShowViewerKeyHelp(*f.program);
    EXPECT_EQ(f.program->state.PendingKey, c.pending) << c.keys;
  }
}

TEST(KeyHelp, TheViewerCarriesOutTheChosenKey) {
  Viewed v;
  v.f.tree.WriteFile("NEWS.TXT", Mails(3));
  // End puts the cursor on row 2, which becomes MarkTop. Of the three spaces before Del, the first
  // opens the help and the other two turn to the third line.
  v.Open("NEWS.TXT", "<End> <F1>   <Del>");  // F1 from the first line, Del from the third
  EXPECT_EQ(v.s().MarkTop, 2);
  EXPECT_EQ(v.s().ItemMark[1], ItemMark::Delete);
  EXPECT_EQ(v.s().PendingKey, "");
  EXPECT_EQ(v.f.Text(25, 1, 15), " Msg.# 1  of 3 ");
}

TEST(KeyHelp, EachLineOffersItsKeys) {
  using namespace keys;
  // Compared as sets of names, so the order in which a line lists its keys is free.
  const auto names = [](const std::vector<Key>& keys) {
    std::set<std::string> shown;
    for (Key key : keys) shown.insert(KeyName(key));
    return shown;
  };
  const std::vector<std::vector<Key>> offered = {{F1, F2, F3, CtrlF3, F4, F7, F9},
                                                 {F5, CtrlF5, CtrlF4, F7, F10, CtrlF10, F8},
                                                 {F6, CtrlF2, Ins, Del},
                                                 {}};
  const std::vector<HelpLine> lines = Viewer::HelpLines();
  // Must stop the test on a mismatch, since the loop indexes offered and kHelpLines by the
  // viewer's own line count.
  ASSERT_EQ(lines.size(), offered.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(names(lines[i].offered), names(offered[i])) << i;
    EXPECT_EQ(" " + std::string(lines[i].text), kHelpLines[i]);
    EXPECT_EQ(lines[i].keepsColours, i == 2);
  }
}

// The keys of the item list and the output tools, in a viewer that was handed none of them.
TEST(KeyHelp, AToolNotHandedInGivesTheErrorBeepWhetherTypedOrChosen) {
  for (const char* keys : {"<F4>", "<F5>", "<F6>", "<F9>", "<F10>", "<C-F3>", "<C-F5>", "<C-F10>",
                           "<Space><F4>", "<Space><Space><F10>", "<Space><Space><Space><F6>"}) {
    Viewed v;
    v.f.tree.WriteFile("NEWS.TXT", Mails(2));
    v.Open("NEWS.TXT", keys);
    // Exactly one beep is expected, so opening the help and turning its pages must stay silent.
    EXPECT_EQ(v.f.console.Bells(), (std::vector<Bell>{{800, 2}})) << keys;
    EXPECT_EQ(v.f.Text(25, 1, 15), " Msg.# 1  of 2 ") << keys;
    EXPECT_EQ(v.f.Line(1), "Date:       Mon, 7 Dec 2026 10:00:00") << keys;
  }
}

TEST(SearchPrompt, TheFirstSearchAsksForAText) {
  ProgramFixture f;
  // One Enter ends the input and only brings up the confirmation line; the second Enter, typed for
  // g below, starts the search.
  f.console.Type("abc<Enter>");
  EXPECT_THROW(AskSearchText(*f.program), KeyScriptEnded);
  EXPECT_EQ(f.Line(25),
            " String: \"abc\"                  ...search:[ENTER]  other:[any key]  back:[ESC]");
  ProgramFixture g;
  g.console.Type("abc<Enter><Enter>");
  AskSearchText(*g.program);
  EXPECT_EQ(g.program->state.SearchText, "abc");
  EXPECT_EQ(g.Text(25, 60), "...searching" + std::string(9, ' '));
  // Columns 32 to 59 held the start of the key hint and must be wiped, not just overwritten from
  // column 60 on.
  EXPECT_EQ(g.Text(25, 32, 28), std::string(28, ' '));
}

TEST(SearchPrompt, EscKeepsTheTextAndOtherKeysAskAgain) {
  ProgramFixture f;
  f.program->state.SearchText = "old";
  f.program->state.SearchLine = 5;
  f.console.Type("<Esc>");
  AskSearchText(*f.program);
  EXPECT_EQ(f.program->state.SearchLine, 0);
  EXPECT_EQ(f.program->state.SearchText, "old");

  ProgramFixture g;
  g.program->state.SearchText = "old";
  // With a text already offered, the x only reopens the input and is not part of the new text.
  g.console.Type("xnew<Enter><Enter>");
  AskSearchText(*g.program);
  EXPECT_EQ(g.program->state.SearchText, "new");
}

// F7 pressed by mistake can be left: ESC on the empty line, or an empty answer, gives up,
// the first time as later.
TEST(SearchPrompt, AnEmptyAnswerOrEscOnAnEmptyLineGivesUp) {
  for (const char* offered : {"", "old"}) {
    // In the last script the first Esc empties the typed line and the second one gives up.
    for (const char* keys : {"<Esc>", "<Enter>", "ab<Esc><Esc>"}) {
      ProgramFixture f;
      f.program->state.SearchText = offered;
      f.program->state.SearchLine = 5;
      // An offered text starts at the confirmation line, so an extra key is needed to reach the
      // empty input line.
      f.console.Type(std::string(*offered ? "x" : "") + keys);
      AskSearchText(*f.program);
      EXPECT_EQ(f.program->state.SearchLine, 0) << keys;
      EXPECT_EQ(f.program->state.SearchText, offered) << keys;
      EXPECT_EQ(f.Text(25, 1, 8), " Msg.# 0") << keys;  // the status line again
    }
  }
}

TEST(ViewerSearch, FindsTheNextLineAndWrapsAround) {
  Viewed v;
  v.f.tree.WriteFile("NEWS.TXT", Mails(2, 60));
  // Lines: 4 summary, blank, greeting, blank, then "body 1 line 1" at line 8.
  v.Open("NEWS.TXT", "<F7>line 50<Enter><Enter>");
  EXPECT_EQ(v.f.Line(1), "body 1 line 50");  // the found line on the cursor row
  EXPECT_EQ(v.f.console.Bells().back(), (Bell{400, 2}));

  Viewed wrap;
  wrap.f.tree.WriteFile("NEWS.TXT", Mails(2, 60));
  wrap.Open("NEWS.TXT", "<C-PgDn><F7>Dear<Enter><Enter>");  // found again from the top
  EXPECT_EQ(wrap.f.Line(1), "Dear reader,");

  Viewed none;
  none.f.tree.WriteFile("NEWS.TXT", Mails(2, 60));
  none.Open("NEWS.TXT", "<F7>nowhere<Enter><Enter>");
  EXPECT_EQ(none.f.console.Bells().back(), (Bell{800, 2}));
  EXPECT_EQ(none.f.Text(25, 1, 15), " Msg.# 1  of 2 ");
}

TEST(ViewerSearch, TheCursorRowStaysWhenTheLineIsBelowIt) {
  Viewed v;
  v.f.tree.WriteFile("NEWS.TXT", Mails(2, 60));
  v.Open("NEWS.TXT", "<End><End><End><F7>line 40<Enter><Enter>");
  EXPECT_EQ(v.s().CursorRow, 4);
  EXPECT_EQ(v.f.Line(4), "body 1 line 40");
}

TEST(HeaderMenuLine, SwitchesTheViewOptions) {
  Viewed v;
  v.f.tree.WriteFile("NEWS.TXT", Mails(2));
  v.Open("NEWS.TXT", "<F8>");
  EXPECT_EQ(v.f.Line(25),
            " [F1]:Header: OFF  [F2]:File Type: News/Mail    [F3]:Wrap: OFF  [F8]:Settings");
  struct Case {
    const char* keys;
    const char* line;
  };
  // The scripts end with the menu still open, so row 25 shows the switched values. Four presses of
  // F2 lead back to News/Mail, and a key the menu does not know leaves the line as it was.
  for (const Case& c : {
           Case{"<F8><F1>",
                " [F1]:Header: ON   [F2]:File Type: News/Mail    [F3]:Wrap: OFF  [F8]:Settings"},
           Case{"<F8><F2>",
                " [F1]:Header: OFF  [F2]:File Type: Mail/fuzzy   [F3]:Wrap: OFF  [F8]:Settings"},
           Case{"<F8><F2><F2>",
                " [F1]:Header: OFF  [F2]:File Type: File SERIES  [F3]:Wrap: OFF  [F8]:Settings"},
           Case{"<F8><F2><F2><F2><F2>",
                " [F1]:Header: OFF  [F2]:File Type: News/Mail    [F3]:Wrap: OFF  [F8]:Settings"},
           Case{"<F8><F3>x",
                " [F1]:Header: OFF  [F2]:File Type: News/Mail    [F3]:Wrap: ON   [F8]:Settings"},
       }) {
    Viewed w;
    w.f.tree.WriteFile("NEWS.TXT", Mails(2));
    w.Open("NEWS.TXT", c.keys);
    EXPECT_EQ(w.f.Line(25), c.line) << c.keys;
  }
}

TEST(HeaderMenuLine, ShowingTheHeaderTakesEffectAtOnce) {
  Viewed v;
  v.f.tree.WriteFile("NEWS.TXT", Mails(2));
  v.Open("NEWS.TXT", "<F8><F1><Enter>");
  // The summary would start with the padded Date line, so a plain From line on row 1 proves the
  // switch.
  EXPECT_EQ(v.f.Line(1), "From: sender1@example.org");  // every header line, as it is
  EXPECT_EQ(v.f.Text(25, 1, 15), " Msg.# 1  of 2 ");
}

TEST(HeaderMenuLine, ANewScreenHeightRedrawsTheViewerAtThatHeight) {
  Viewed v(50);  // a display that has the rows
  v.f.tree.WriteFile("NEWS.TXT", Mails(2, 40));
  v.Open("NEWS.TXT", "<F8><F8>V30<Enter><Esc><Enter>");
  EXPECT_EQ(v.s().ScreenRows, 30);
  EXPECT_EQ(v.f.Text(30, 1, 15), " Msg.# 1  of 2 ");
  EXPECT_TRUE(v.f.Highlighted(30, 2));
  EXPECT_EQ(v.f.Line(8), "body 1 line 1");
  EXPECT_EQ(v.f.Line(29), "body 1 line 22");
  EXPECT_EQ(v.f.Line(31), "");
}

}  // namespace
}  // namespace tolvar
