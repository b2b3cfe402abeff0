// The item list: its screen, paging, typed numbers, marks, the key line, the mark lists, the
// confirmations, and what the list does with the rewrite's outcome.
#include "items/item_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "items/item_list_rows.h"
#include "mailfile/index_access.h"
#include "mailfile/index_format.h"
#include "mailfile/index_handling.h"
#include "platform/write_faults.h"
#include "start/viewer_tool_wiring.h"
#include "support/program_fixture.h"
#include "support/small_disk.h"
#include "support/viewer_session.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

using testing::Mail;
using testing::Mails;
using testing::ProgramFixture;
using testing::Repeat;
using testing::SmallDisk;

const Bell kError{800, 2};
const Bell kConfirm{400, 2};

// C:\NEWS.TXT opened as the reader opens it (its index made, the item tables filled), and
// the item list run on it.
struct ListSession {
  explicit ListSession(int rows = 25) : f(rows) { f.program->state.ScreenRows = rows; }

  // NEWS.TXT in C:\ or in the directory `below` it ("A\B\").
  void Open(const std::string& text, const std::string& below = {}) {
    std::string host = below + "NEWS.TXT";
    std::replace(host.begin(), host.end(), '\\', '/');
    f.tree.WriteFile(host, text);
    State& st = s();
    st.SourceFile = "C:\\" + below + "NEWS.TXT";
    st.FileSpec = st.SourceFile;
    DeriveIndexName(*f.program);
    if (st.IndexState != IndexState::ToLoad) st.IndexState = IndexState::None;
    st.SourceSize = static_cast<int64_t>(text.size());
    st.ResetItemTables();
    st.ItemOffset[1] = 1;
    st.CurrentItem = 1;
    OpenedFile source = f.files->OpenRead(st.SourceFile);
    ASSERT_EQ(OpenMailfile(*f.program, source.file), OpenOutcome::View);
    ASSERT_EQ(st.IndexLoaded, 1);
  }
  void Open(int mails) { Open(Mails(mails)); }

  // Runs the list on the keys; true when they left it (`after` what it returned), false when
  // it still waits.
  bool Run(std::string_view keys) {
    f.console.Type(keys);
    try {
      after = ShowItemList(*f.program);
      return true;
    } catch (const KeyScriptEnded&) {
      return false;
    }
  }
  // The list kept open by the keys.
  void Show(std::string_view keys) { ASSERT_FALSE(Run(keys)) << keys; }

  State& s() { return f.program->state; }
  // The item number on a screen row, 0 for a row without one.
  int ItemOn(int row) const {
    const std::string number = f.Text(row, 1, 4);
    return number == "    " ? 0 : std::stoi(number);
  }
  // The bottom row as Line() reads it with the key line of `step`.
  std::string KeyLine(int step) const { return " " + std::string(TrimRight(KeyLineText(step))); }
  const std::vector<Bell>& Bells() const { return f.console.Bells(); }

  ProgramFixture f;
  std::optional<AfterRewrite> after;
};

TEST(ItemList, TheScreenShowsTheCountTheHeadingsAndAPageOfItems) {
  ListSession l;
  l.Open(50);
  l.Show("");
  EXPECT_EQ(l.f.Text(1, 2, 12), "TOLVAR v4.00");
  EXPECT_EQ(l.f.Line(2), "  50 Mail/News items in File: C:\\NEWS.TXT");
  EXPECT_TRUE(l.f.Highlighted(2, 1) && l.f.Highlighted(2, 80));
  EXPECT_EQ(l.f.Text(3), ItemListHeading(true, true));
  EXPECT_EQ(l.f.Text(24), ItemListHeading(false, true));
  for (int row = 4; row <= 23; ++row) EXPECT_EQ(l.ItemOn(row), row - 3);
  EXPECT_EQ(l.f.Text(4, 39, 15), " mail number 1 ");
  EXPECT_EQ(l.f.Text(4, 18, 21), " sender1@example.org ");
  EXPECT_EQ(l.f.Text(4, 6, 12), "  7 Dec 2026");
  // The highlight on the first row, normal colours below it.
  EXPECT_TRUE(l.f.Highlighted(4, 1) && l.f.Highlighted(4, 80));
  EXPECT_FALSE(l.f.Highlighted(5, 1));
  EXPECT_EQ(l.f.Line(25), l.KeyLine(0));
  EXPECT_TRUE(l.f.Highlighted(25, 1));
  EXPECT_EQ(l.f.console.CursorRow(), 25);
  EXPECT_EQ(l.f.console.CursorColumn(), 79);
}

TEST(ItemList, TheFirstPageStartsAtTheItemTheViewerShows) {
  ListSession l;
  l.Open(50);
  l.s().CurrentItem = 37;
  l.Show("");
  EXPECT_EQ(l.ItemOn(4), 37);
  EXPECT_EQ(l.ItemOn(17), 50);
  EXPECT_EQ(l.ItemOn(18), 0);
  EXPECT_EQ(l.f.Line(18), "");
}

// 50 items at 25 rows: 1-20, PgDn 21-40, 41-50, 31-50, PgUp 11-30; and each page drawn
// shows the next key line.
TEST(ItemList, FiftyItemsPageTwentyAtATime) {
  struct Step {
    const char* keys;
    int first, last;
    int keyLine;
  };
  for (const Step& step :
       {Step{"", 1, 20, 0}, Step{"<PgDn>", 21, 40, 1}, Step{"<PgDn><PgDn>", 41, 50, 2},
        Step{"<PgDn><PgDn><PgDn>", 31, 50, 3}, Step{"<PgDn><PgDn><PgDn><PgUp>", 11, 30, 0}}) {
    ListSession l;
    l.Open(50);
    l.Show(step.keys);
    EXPECT_EQ(l.ItemOn(4), step.first) << step.keys;
    EXPECT_EQ(l.ItemOn(4 + step.last - step.first), step.last) << step.keys;
    if (step.last - step.first < 19) {
      EXPECT_EQ(l.ItemOn(5 + step.last - step.first), 0);
    }
    EXPECT_EQ(l.f.Line(25), l.KeyLine(step.keyLine)) << step.keys;
    EXPECT_TRUE(l.f.Highlighted(4, 1)) << step.keys;
  }
}

TEST(ItemList, SpaceShowsTheKeyLinesInTurn) {
  ListSession l;
  l.Open(5);
  int spaces = 0;
  for (int step : {1, 2, 3, 0, 1}) {
    l.Show(Repeat(" ", ++spaces));
    EXPECT_EQ(l.f.Line(25), l.KeyLine(step)) << spaces;
  }
}

TEST(ItemList, UpAndDownMoveTheHighlightAndTurnThePageAtItsEdges) {
  ListSession l;
  l.Open(50);
  l.Show("<Down><Down>");
  EXPECT_TRUE(l.f.Highlighted(6, 1));
  EXPECT_FALSE(l.f.Highlighted(4, 1) || l.f.Highlighted(5, 1));
  l.Show(Repeat("<Down>", 20));
  EXPECT_EQ(l.ItemOn(4), 21);  // Down on the last row: the next page
  EXPECT_TRUE(l.f.Highlighted(4, 1));
  l.Show("<PgDn><Up>");
  EXPECT_EQ(l.ItemOn(4), 1);  // Up on the first row: the page before
}

// On a page that ends with the last item, whether or not it fills the screen.
TEST(ItemList, DownOnTheLastItemDoesNothing) {
  struct Case {
    int pageDowns, first, lastRow;
  };
  for (const Case& c : {Case{3, 31, 23}, Case{2, 41, 13}}) {
    ListSession l;
    l.Open(50);
    l.Show(Repeat("<PgDn>", c.pageDowns) + Repeat("<Down>", 25));
    EXPECT_EQ(l.ItemOn(4), c.first);
    EXPECT_EQ(l.ItemOn(c.lastRow), 50);
    EXPECT_TRUE(l.f.Highlighted(c.lastRow, 1)) << c.pageDowns;
  }
}

TEST(ItemList, UpOnTheFirstItemDoesNothing) {
  ListSession l;
  l.Open(30);
  l.Show("<Up><Up>");
  EXPECT_EQ(l.ItemOn(4), 1);
  EXPECT_TRUE(l.f.Highlighted(4, 1));
  EXPECT_EQ(l.f.Line(25), l.KeyLine(0));  // no page drawn again
}

TEST(ItemList, EnterOpensTheTypedNumberWithinTheListElseTheHighlightedItem) {
  struct Case {
    const char* keys;
    int item;
    size_t errorBeeps;
  };
  for (const Case& c :
       {Case{"<Enter>", 1, 0}, Case{"<Down><Down><Enter>", 3, 0}, Case{"0<Enter>", 1, 0},
        Case{"17<Enter>", 17, 0}, Case{"999<Enter>", 50, 0}, Case{"12345<Enter>", 50, 1},
        Case{"00042<Enter>", 4, 1}, Case{"3<Backspace>7<Enter>", 7, 0},
        Case{"<Down>5<Down><Enter>", 3, 0}, Case{"12 <Enter>", 1, 0}}) {
    ListSession l;
    l.Open(50);
    EXPECT_TRUE(l.Run(c.keys)) << c.keys;
    EXPECT_EQ(l.s().CurrentItem, c.item) << c.keys;
    EXPECT_EQ(l.Bells().size(), c.errorBeeps) << c.keys;
  }
}

TEST(ItemList, TypedDigitsShowAtColumn75) {
  ListSession l;
  l.Open(50);
  l.Show("12");
  EXPECT_EQ(l.f.Text(25, 75, 5), "12   ");
  l.Show("12345");
  EXPECT_EQ(l.f.Text(25, 75, 5), "1234 ");
  l.Show("12<Backspace>");
  EXPECT_EQ(l.f.Text(25, 75, 5), "1    ");
  l.Show("12<Down>");  // given up: the key line as it was
  EXPECT_EQ(l.f.Line(25), l.KeyLine(0));
}

TEST(ItemList, EscLeavesTheCurrentItemAsItWas) {
  ListSession l;
  l.Open(50);
  l.s().CurrentItem = 5;
  EXPECT_TRUE(l.Run("<Down><Down>7<Esc>"));
  EXPECT_EQ(l.s().CurrentItem, 5);
  EXPECT_EQ(l.after, AfterRewrite::Unchanged);
}

TEST(ItemList, DelInsAndF1SetAndClearTheirOwnMarkOnly) {
  struct Case {
    const char* keys;
    ItemMark mark;
    const char* shown;  // columns 75-80 of the highlighted row
  };
  using M = ItemMark;
  for (const Case& c : {Case{"<Del>", M::Delete, "  =d= "}, Case{"<Del><Del>", M::None, ""},
                        Case{"<Ins>", M::Keep, "  *** "}, Case{"<Ins><Del>", M::Keep, "  *** "},
                        Case{"<F1>", M::Replied, "  *r* "}, Case{"<F1><Ins><F1>", M::None, ""},
                        Case{"<Del><F1><Ins>", M::Delete, "  =d= "}}) {
    ListSession l;
    l.Open(5);
    const std::string lineCount = (l.Show(""), l.f.Text(4, 75, 6));
    l.Show(c.keys);
    EXPECT_EQ(l.s().ItemMark[1], c.mark) << c.keys;
    EXPECT_EQ(l.f.Text(4, 75, 6), *c.shown ? std::string(c.shown) : lineCount) << c.keys;
    EXPECT_TRUE(l.f.Highlighted(4, 75)) << c.keys;
  }
}

TEST(ItemList, MarksShowOnEveryRowTheyAreDrawnOn) {
  ListSession l;
  l.Open(30);
  l.s().ItemMark[2] = ItemMark::Keep;
  l.s().ItemMark[25] = ItemMark::Replied;
  l.Show("<PgDn>");
  EXPECT_EQ(l.f.Text(8, 75, 6), "  *r* ");
  l.Show("");
  EXPECT_EQ(l.f.Text(5, 75, 6), "  *** ");
  EXPECT_FALSE(l.f.Highlighted(5, 75));
}

TEST(ItemList, F6SwitchesTheHeadingAtOnceAndTheRowsAsTheyAreDrawn) {
  ListSession l;
  l.Open(30);
  l.Show("<F6>");
  EXPECT_EQ(l.s().ListShowsFrom, 0);
  EXPECT_EQ(l.f.Text(3), ItemListHeading(true, false));
  EXPECT_EQ(l.f.Text(24), ItemListHeading(false, false));
  EXPECT_EQ(l.f.Text(5, 18, 21), " sender2@example.org ");  // not drawn again yet
  EXPECT_EQ(l.Bells(), (std::vector<Bell>{kConfirm}));

  ListSession m;
  m.Open(30);
  m.Show("<F6><Down>");  // rows 4 and 5 drawn again
  EXPECT_EQ(m.f.Text(4, 18, 21), " reader@example.org  ");
  EXPECT_EQ(m.f.Text(5, 18, 21), " reader@example.org  ");
  EXPECT_EQ(m.f.Text(6, 18, 21), " sender3@example.org ");
  m.Show("<F6><PgDn>");  // the next visit, and back to the senders
  EXPECT_EQ(m.s().ListShowsFrom, 1);
  EXPECT_EQ(m.f.Text(4, 18, 21), " sender21@example.org");
}

TEST(ItemList, CtrlF2TogglesTheReplacements) {
  ListSession l;
  l.Open(5);
  l.Show("<C-F2>");
  EXPECT_EQ(l.s().ReplaceActive, 1);
  l.Show("<C-F2>");
  EXPECT_EQ(l.s().ReplaceActive, 0);
  EXPECT_EQ(l.Bells(), (std::vector<Bell>{kConfirm, kConfirm}));
}

TEST(ItemList, F2WritesTheMarksAndTheMarkLists) {
  ListSession l;
  l.Open(5);
  l.Show("<Down><Del><Down><Ins><Down><F1><Down><Del><F2>");
  const std::string index = l.f.tree.ReadFile("NEWS.T_X");
  for (const auto& [item, code] : {std::pair{1, "-.-"}, std::pair{2, "-d-"}, std::pair{3, "-*-"},
                                   std::pair{4, "-r-"}, std::pair{5, "-d-"}})
    EXPECT_EQ(index.substr(MarkCodeOffset(item), 3), code) << item;
  EXPECT_EQ(l.f.tree.ReadFile("Flushit.tol"), "2\r\n5\r\n");
  EXPECT_EQ(l.f.tree.ReadFile("Gettit.tol"), "1\r\n");
  EXPECT_EQ(l.s().WriteMarkLists, 0);
  EXPECT_EQ(l.Bells().back(), kConfirm);
  EXPECT_EQ(l.f.Line(25), l.KeyLine(0));  // the list goes on
}

// F2 tells the marks that reached the index apart from the mark lists that did not, and
// why; a list not written whole is not left behind, and a link in its place stays as it was.
TEST(ItemList, F2SaysWhatItCouldNotWrite) {
  using Call = WriteFaults::Call;
  struct Case {
    const char* what;
    std::function<void(ListSession&)> setUp;
    std::vector<std::string> messages;  // one a key
    bool marksSaved;
    std::vector<const char*> links;  // lists found as the links put there
    std::vector<const char*> gone;   // lists not on the disk
  };
  const auto link = [](ListSession& l, const char* list) {
    l.f.tree.MakeSymlink(list, l.f.tree.Path("victim"));
  };
  const auto failWrite = [](ListSession& l, int n) {
    auto faults = std::make_shared<WriteFaults>();
    faults->FailAt(Call::Write, n);
    l.f.files->InjectFaults(faults);
  };
  const Case cases[] = {
      {"a link in place of one list",
       [&](ListSession& l) { link(l, "Flushit.tol"); },
       {" Marks saved; Flushit.tol not written (a link or no plain file)  [any key]"},
       true,
       {"Flushit.tol"},
       {}},
      {"links in place of both",
       [&](ListSession& l) {
         link(l, "Flushit.tol");
         link(l, "Gettit.tol");
       },
       {" Marks saved; Flushit.tol & Gettit.tol not written (a link or no plain file)"},
       true,
       {"Flushit.tol", "Gettit.tol"},
       {}},
      // the index takes the first write, Flushit.tol the second, Gettit.tol the third
      {"a write of one list failing",
       [&](ListSession& l) { failWrite(l, 3); },
       {" Marks saved; Gettit.tol not written (disk full?)  [any key]"},
       true,
       {},
       {"Gettit.tol"}},
      {"each list for its own reason",
       [&](ListSession& l) {
         link(l, "Flushit.tol");
         failWrite(l, 2);
       },
       {" Marks saved; Flushit.tol not written (a link or no plain file)  [any key]",
        " Marks saved; Gettit.tol not written (disk full?)  [any key]"},
       true,
       {"Flushit.tol"},
       {"Gettit.tol"}},
      {"the index failing",
       [&](ListSession& l) { failWrite(l, 1); },
       {" Marks NOT saved in C:\\NEWS.T_X (disk full?)  [any key]"},
       false,
       {},
       {}},
  };
  // What the disk holds once the messages are answered.
  const auto expectFlushed = [](ListSession& l, const Case& c) {
    const std::string code = l.f.tree.ReadFile("NEWS.T_X").substr(MarkCodeOffset(2), 3);
    EXPECT_EQ(code, c.marksSaved ? "-d-" : "-.-") << c.what;
    EXPECT_EQ(l.s().ItemMark[2], ItemMark::Delete) << c.what;
    EXPECT_EQ(l.f.tree.ReadFile("victim"), "keep me") << c.what;
    for (const char* list : c.links)
      EXPECT_TRUE(std::filesystem::is_symlink(l.f.tree.Path(list))) << c.what << " " << list;
    for (const char* list : c.gone) EXPECT_FALSE(l.f.tree.Exists(list)) << c.what << " " << list;
  };
  for (const Case& c : cases) {
    // Each message read after the keys that answered those before it; then the list goes on.
    for (size_t answered = 0; answered <= c.messages.size(); ++answered) {
      ListSession l;
      l.Open(5);
      l.f.tree.WriteFile("victim", "keep me");
      c.setUp(l);
      l.Show("<Down><Del><F2>" + Repeat("x", static_cast<int>(answered)));
      const bool last = answered == c.messages.size();
      EXPECT_EQ(l.f.Line(25), last ? l.KeyLine(0) : c.messages[answered]) << c.what;
      EXPECT_EQ(l.Bells().back(), kError) << c.what;
      if (last) expectFlushed(l, c);
    }
  }
}

// A real full disk under the current directory, the index elsewhere: the marks are saved,
// and no empty list is left behind.
TEST(ItemList, F2OnAFullDiskSavesTheMarksAndLeavesNoEmptyList) {
  ListSession l;
  SmallDisk disk(l.f.tree, "small", "64k");
  if (!disk.Mounted()) GTEST_SKIP() << disk.Refusal();
  l.Open(5);
  *l.f.files = DosFiles(l.f.drives, l.f.tree.Path("small"));
  disk.LeaveRoom(0);
  l.Show("<Down><Del><Down><Down><Down><Del><F2>");
  EXPECT_EQ(l.f.Line(25),
            " Marks saved; Flushit.tol & Gettit.tol not written (disk full?)  [any key]");
  const std::string index = l.f.tree.ReadFile("NEWS.T_X");
  EXPECT_EQ(index.substr(MarkCodeOffset(2), 3), "-d-");
  EXPECT_EQ(index.substr(MarkCodeOffset(5), 3), "-d-");
  EXPECT_FALSE(l.f.tree.Exists("small/Flushit.tol"));
  EXPECT_FALSE(l.f.tree.Exists("small/Gettit.tol"));
}

TEST(ItemList, MarksOfItemsBeyondTwoHundredLandInTheirOwnRecords) {
  ListSession l;
  l.Open(450);
  l.s().CurrentItem = 400;
  l.Show("<Del><F2>");
  EXPECT_EQ(l.ItemOn(4), 400);
  EXPECT_EQ(l.f.Text(4, 39, 17), " mail number 400 ");
  EXPECT_EQ(RecordOffset(400), 65518);  // line A at the 1-based byte 65519
  const std::string index = l.f.tree.ReadFile("NEWS.T_X");
  EXPECT_EQ(index.substr(MarkCodeOffset(400), 3), "-d-");
  EXPECT_EQ(index.substr(MarkCodeOffset(399), 3), "-.-");
}

// The rows come from the index: what its records say is shown, whatever the Mailfile holds.
TEST(ItemList, RowsAreReadFromTheIndexRecords) {
  ListSession l;
  l.Open(3);
  std::string index = l.f.tree.ReadFile("NEWS.T_X");
  index.replace(RecordOffset(2) + kIndexLineBytes + 11, 14, "FROM THE INDEX");
  l.f.tree.WriteFile("NEWS.T_X", index);
  l.Open(3);
  l.Show("");
  EXPECT_EQ(l.f.Text(5, 39, 16), " FROM THE INDEX ");
}

// Without an index (never written for a Mailfile beyond the index's positions) a row is made
// from the item's own lines.
TEST(ItemList, WithoutTheIndexTheRowsAreMadeFromTheItems) {
  ListSession l;
  l.Open(3);
  std::filesystem::remove(l.f.tree.Path("NEWS.T_X"));
  l.s().IndexLoaded = 0;
  l.s().IndexAsLoaded = {};
  l.Show("<Down>");
  EXPECT_EQ(l.f.Text(5, 1, 5), "0002 ");
  EXPECT_EQ(l.f.Text(5, 39, 15), " mail number 2 ");
  EXPECT_EQ(l.f.Text(6, 18, 21), " sender3@example.org ");
}

TEST(ItemList, TenRowsShowFiveItemsAPage) {
  ListSession l(10);
  l.Open(12);
  l.Show("");
  EXPECT_EQ(l.ItemOn(4), 1);
  EXPECT_EQ(l.ItemOn(8), 5);
  EXPECT_EQ(l.f.Text(9), ItemListHeading(false, true));
  l.Show("<PgDn><PgDn><PgDn>");
  EXPECT_EQ(l.ItemOn(4), 8);  // the last five
  EXPECT_EQ(l.ItemOn(8), 12);
  l.Show("<PgDn><PgDn><PgDn><PgUp>");
  EXPECT_EQ(l.ItemOn(4), 3);
}

TEST(ItemList, CtrlBackspaceWritesTheMarksAndEndsTheProgram) {
  ListSession l;
  l.Open(5);
  l.f.console.Type("<Down><Del><C-Backspace>");
  EXPECT_THROW(ShowItemList(*l.f.program), ProgramEnd);
  EXPECT_EQ(l.f.tree.ReadFile("NEWS.T_X").substr(MarkCodeOffset(2), 3), "-d-");
  EXPECT_FALSE(l.f.tree.Exists("Flushit.tol"));
}

struct QuestionCase {
  const char* key;
  const char* question;
};
const QuestionCase kQuestions[] = {
    {"<F3>", " DELETE all =d=  marked, rewrite Mailfile, & EXIT to directory -- Confirm:[y]"},
    {"<F5>", " DELETE all =d= marked, rewrite Mailfile, and RELOAD Mailfile -- Confirm: [y]"},
    {"<F7>", " KEEP all ***marked ONLY in Mailfile, FLUSH all other, and EXIT -- Confirm:[y]"},
    {"<F9>", " KEEP all ***marked ONLY in Mailfile, FLUSH all other, & RELOAD -- Confirm:[y]"},
    {"<F4>", " DELETE all =d= marked, JOIN ALL other TO A FILE, and Exit -- Confirm:[y]"},
    {"<F8>", " EXTRACT *** ONLY to a file, FLUSH =d=, KEEP all other & RELOAD -- Confirm:[y]"},
};

TEST(ItemList, AnAnswerButYLeavesTheListOpenAndNothingRewritten) {
  for (const QuestionCase& c : kQuestions) {
    ListSession l;
    l.Open(5);
    l.Show(std::string("<Del>") + c.key);
    EXPECT_EQ(l.f.Line(25), c.question) << c.key;
    l.Show(std::string("<Del>") + c.key + "n");
    EXPECT_EQ(l.f.Line(25), l.KeyLine(0)) << c.key;
    EXPECT_EQ(l.f.tree.ReadFile("NEWS.TXT"), Mails(5)) << c.key;
    EXPECT_EQ(l.s().ItemMark[1], ItemMark::None);  // set and cleared again: the two visits
  }
}

// The list is built again from the title line as on entry: from the item the viewer shows,
// on the first row, highlighted.
TEST(ItemList, EscAtTheJoinTargetCancelsTheJoinAndShowsTheListAgain) {
  for (const char* key : {"<F4>", "<F8>"}) {
    ListSession l;
    l.Open(30);
    l.s().CurrentItem = 3;
    l.s().OutputFile = "C:\\OUT.TXT";
    l.Show(std::string("<PgDn><Down>") + key + "y");
    EXPECT_EQ(l.f.Text(25, 1, 21), " Append to: C:\\OUT.TX");
    l.Show(std::string("<PgDn><Down>") + key + "y<Esc>");
    EXPECT_EQ(l.s().ExitRequest, 0);
    EXPECT_EQ(l.f.Line(2), "  30 Mail/News items in File: C:\\NEWS.TXT");
    EXPECT_EQ(l.ItemOn(4), 3);
    EXPECT_TRUE(l.f.Highlighted(4, 1));
    EXPECT_FALSE(l.f.Highlighted(5, 1));
    EXPECT_EQ(l.f.Line(25), l.KeyLine(0));
    EXPECT_EQ(l.f.tree.ReadFile("NEWS.TXT"), Mails(30));
    EXPECT_FALSE(l.f.tree.Exists("OUT.TXT"));
  }
}

TEST(ItemList, AConfirmedRewriteIsMadeAndLeavesTheList) {
  ListSession l;
  l.Open(5);
  EXPECT_TRUE(l.Run("<Down><Del><Down><Down><Del><F5>y"));
  EXPECT_EQ(l.after, AfterRewrite::ReadAgain);
  EXPECT_EQ(l.s().SourceFile, "C:\\NEWS.TXT");
  EXPECT_EQ(l.s().IndexFile, "C:\\NEWS.T_X");
  EXPECT_EQ(l.f.tree.ReadFile("NEWS.TXT"), Mail(1) + Mail(3) + Mail(5));
  EXPECT_EQ(IndexRecordCount(static_cast<int64_t>(l.f.tree.ReadFile("NEWS.T_X").size())), 3);
  EXPECT_EQ(l.s().ItemMark[2], ItemMark::None);  // the tables are cleared for the next reading
  EXPECT_EQ(l.s().CurrentDir, "C:\\");
  EXPECT_EQ(l.s().SpecName, "NEWS.TXT");
}

TEST(ItemList, AConfirmedJoinAppendsToTheTargetChosenAtThePrompt) {
  ListSession l;
  l.Open(4);
  l.s().CurrentDir = "C:\\";
  EXPECT_TRUE(l.Run("<Ins><Down><Down><Ins><F8>y SAVED.TXT<Enter><Enter>"));
  EXPECT_EQ(l.after, AfterRewrite::ReadAgain);
  EXPECT_EQ(l.s().OutputFile, "C:\\SAVED.TXT");
  EXPECT_EQ(l.f.tree.ReadFile("SAVED.TXT"), Mail(1) + Mail(3));
  EXPECT_EQ(l.f.tree.ReadFile("NEWS.TXT"), Mail(2) + Mail(4));
  EXPECT_TRUE(l.f.tree.Exists("SAVED.T_X"));
}

// The refusal's words reach column 78: they stand whole, with no room for a key hint.
TEST(ItemList, AJoinTargetWhoseIndexNameIsTakenIsRefusedInWholeWords) {
  for (const char* key : {"<F4>", "<F8>"}) {
    ListSession l;
    l.Open(4);
    l.s().CurrentDir = "C:\\";
    l.f.tree.WriteFile("SAVED.T_X", "not an index\r\n");
    l.Show(std::string("<Ins>") + key + "y SAVED.TXT<Enter><Enter>");
    EXPECT_EQ(l.f.Line(25),
              " NAME collision: NON-index file with target's INDEX filname: rename that one !")
        << key;
    EXPECT_EQ(l.Bells().back(), kError) << key;
    EXPECT_EQ(l.f.tree.ReadFile("NEWS.TXT"), Mails(4)) << key;
    EXPECT_EQ(l.f.tree.ReadFile("SAVED.TXT"), "") << key;  // the prompt's write test only
    EXPECT_EQ(l.f.tree.ReadFile("SAVED.T_X"), "not an index\r\n") << key;
  }
}

// A rewrite that is refused or fails says why, leaves every file and the marks as they were,
// and the list goes on.
TEST(ItemList, ARefusedOrFailedRewriteLeavesTheListUsable) {
  struct Case {
    const char* name;
    std::function<void(ListSession&)> setUp;
    const char* message;
  };
  const Case cases[] = {
      {"a work file left over", [](ListSession& l) { l.f.tree.WriteFile("Tol2temp.$$$", "old"); },
       // whole: the key hint has no room after it
       " C:\\Tol2temp.$$$ is left from an earlier run: rename or delete it first"},
      {"a full disk",
       [](ListSession& l) {
         auto faults = std::make_shared<WriteFaults>();
         faults->FailAt(WriteFaults::Call::Write, 2, WriteFaults::kEveryLater);
         l.f.files->InjectFaults(faults);
       },
       " Write error (disk full?): NEWS.TXT and its index left as they were  [any key]"},
  };
  for (const Case& c : cases) {
    ListSession l;
    l.Open(5);
    c.setUp(l);
    l.Show("<Down><Del><F5>y");
    EXPECT_EQ(l.f.Line(25), c.message) << c.name;
    EXPECT_EQ(l.Bells().back(), kError) << c.name;
    l.Show("<Down><Del><F5>yx<Down><Down><Ins>");
    EXPECT_EQ(l.f.tree.ReadFile("NEWS.TXT"), Mails(5)) << c.name;
    EXPECT_EQ(l.s().ItemMark[2], ItemMark::None)
        << c.name;  // set by the first visit, cleared by this one
    EXPECT_EQ(l.s().ItemMark[4], ItemMark::Keep) << c.name;
    EXPECT_EQ(l.f.Text(7, 75, 6), "  *** ") << c.name;
    EXPECT_EQ(l.f.Line(2), "  5 Mail/News items in File: C:\\NEWS.TXT") << c.name;
    EXPECT_FALSE(l.f.tree.Exists("Tol2indx.$$$")) << c.name;
  }
}

// A work file deep down is named by the end of its name, the refusal's words whole.
TEST(ItemList, ARefusalForAWorkFileDeepDownStandsWhole) {
  const std::string below = "MAIL\\ARCHIVE\\2023\\LISTS\\DEVELOPERS\\";
  ListSession l;
  l.Open(Mails(5), below);
  l.f.tree.WriteFile("MAIL/ARCHIVE/2023/LISTS/DEVELOPERS/Tol2temp.$$$", "old");
  l.Show("<Down><Del><F5>y");
  EXPECT_EQ(l.f.Line(25),
            " ...VELOPERS\\Tol2temp.$$$ is left from an earlier run: rename or delete it first");
  EXPECT_EQ(l.f.tree.ReadFile("MAIL/ARCHIVE/2023/LISTS/DEVELOPERS/NEWS.TXT"), Mails(5));
}

// A file series has no index: the rows are made from the members themselves.
TEST(ItemList, ASeriesShowsItsMembers) {
  testing::Viewed v;
  v.tools = BuiltViewerTools();
  v.f.tree.WriteFile("BOX.1", Mail(1));
  v.f.tree.WriteFile("BOX.2", Mail(2));
  v.OpenSeries("BOX", "<F6>");
  EXPECT_EQ(v.f.Line(2), "  2 Mail/News items in File: C:\\BOX.1");
  EXPECT_EQ(v.f.Text(4, 1, 5), "0001 ");
  EXPECT_EQ(v.f.Text(5, 39, 15), " mail number 2 ");
  EXPECT_EQ(v.f.Text(5, 18, 21), " sender2@example.org ");
}

}  // namespace
}  // namespace tolvar
