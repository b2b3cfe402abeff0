/*
 * Drives the pick list window with scripted keys and checks what it draws, which name it hands
 * back and which state it changes. Prepare builds the tree, the list file and the settings, and
 * must come before the window runs. Show then leaves the window open so that its rows, colours and
 * cursor can be read, while Pick plays keys that close it and returns FileSpec, the field that
 * carries the result. Entries come either from the list file or from the directory listing, as
 * PickFromDirectory says, and ENTER, * and F4 move between the two.
 */
#include "viewtools/pick_list.h"

#include <gtest/gtest.h>

#include "listing/dir_listing.h"
#include "support/program_fixture.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

using testing::ProgramFixture;
using testing::Repeat;

// The default window at 25 rows: columns 14 to 53, text from column 15, entry rows 7 to 21.
constexpr int kHeaderRow = 6;
constexpr int kFirstRow = 7;
constexpr int kLastRow = 21;
constexpr int kFooterRow = 22;
constexpr int kLeft = 14;
// Column 14 is the window's left edge and stays unlit in entry rows; with a width of 40 the text
// fills columns 15 to 52, which is 38 characters, and column 53 is the right edge.
constexpr int kText = 15;
constexpr const char* kFooter = "[PgUp/Dn]:Scroll \x19/\x18 [ENTER]:Select";
constexpr const char* kNotAFile = " Not a file ! Input new Drv:\\PATH\\ !";

// A tree to pick from, and C:\LIST.TOL with `lines` as the list the window opens on.
void Prepare(ProgramFixture& f, std::string_view lines, int pathPickMode = 0) {
  f.tree.WriteFile("MAIL/A.TXT", "a");
  f.tree.WriteFile("MAIL/SUB/B.TXT", "b");
  f.tree.WriteFile("LISTS/TWO.TOL", "C:\\MAIL\\A.TXT\r\nC:\\MAIL\\SUB\r\n");
  f.tree.WriteFile("LISTS/PATHS", "D:\\BACKUP\\\r\n");
  f.tree.WriteFile("LIST.TOL", lines);
  State& s = f.program->state;
  s.PathListFile = "C:\\LIST.TOL";
  s.PickFromDirectory = 0;
  s.PathPickMode = pathPickMode;
  // FileSpec is also the result, so it starts empty: a value found there after the window closes
  // was put there by the pick.
  s.FileSpec.clear();
  // Colours apart from those of an untouched cell, so that the window's edges show.
  s.ForeColor = 14;
  s.BackColor = 1;
}

// The browser's state in C:\MAIL\: its listing and CurrentDir.
void ListMail(ProgramFixture& f) {
  // ListDirectory takes its directory from FileSpec, which is why the field is set just for the
  // call and emptied again before the window opens.
  f.program->state.FileSpec = "C:\\MAIL\\*.*";
  ListDirectory(*f.program);
  f.program->state.FileSpec.clear();
}

// Runs the window until the keys run out, so that it is still open.
void Show(ProgramFixture& f, std::string_view keys) {
  f.console.Type(keys);
  // The console throws when a key is asked for and none is left, so the screen stays as it was
  // while the window waited. A later Show or Pick on the same fixture opens the window anew on the
  // state left behind.
  EXPECT_THROW(PickFromList(*f.program), KeyScriptEnded);
}

// Runs the window on keys that leave it; the result.
std::string Pick(ProgramFixture& f, std::string_view keys) {
  f.console.Type(keys);
  PickFromList(*f.program);
  // A key left over would mean that the window closed earlier than the script intended.
  EXPECT_EQ(f.console.KeysLeft(), 0u);
  return f.program->state.FileSpec;
}

// The text of an entry row of the default window.
std::string Entry(const ProgramFixture& f, int row) {
  return std::string(TrimRight(f.Text(row, kText, 38)));
}

// Numbers start at 101 so that all names have the same length; entry 15 is C:\ENTRY115.
std::string Numbered(int count) {
  std::string lines;
  for (int i = 1; i <= count; ++i) lines += "C:\\ENTRY" + std::to_string(100 + i) + "\r\n";
  return lines;
}

TEST(PickList, FiftyLinesAtTwentyFiveRowsFillTheDefaultWindow) {
  ProgramFixture f;
  Prepare(f, Numbered(50));
  Show(f, "");
  EXPECT_EQ(TrimRight(f.Text(kHeaderRow, kText)), "[*]:other / Buffer= C:\\LIST.TOL");
  EXPECT_EQ(TrimRight(f.Text(kFooterRow, kText)), kFooter);
  for (int row : {kHeaderRow, kFooterRow}) {
    EXPECT_TRUE(f.Highlighted(row, kLeft));
    // The header and footer bars cover the full 40 columns, 14 to 53, so column 54 must be unlit.
    EXPECT_TRUE(f.Highlighted(row, kLeft + 39));
    EXPECT_FALSE(f.Highlighted(row, kLeft + 40));
    EXPECT_EQ(f.Text(row, 1, kLeft - 1), std::string(kLeft - 1, ' '));
  }
  EXPECT_EQ(Entry(f, kFirstRow), "C:\\ENTRY101");
  EXPECT_EQ(Entry(f, kLastRow), "C:\\ENTRY115");
  EXPECT_TRUE(f.Highlighted(kFirstRow, kText));
  EXPECT_FALSE(f.Highlighted(kFirstRow, kLeft));
  EXPECT_FALSE(f.Highlighted(kFirstRow + 1, kText));
  EXPECT_EQ(f.console.CursorRow(), kFooterRow);
  EXPECT_EQ(f.console.CursorColumn(), 52);
  EXPECT_EQ(f.Line(kFooterRow + 1), "");  // rows below the window stay as they were
}

// With 50 entries and 15 rows, three pages down reach 146 to 150, a page of just five. A further
// page down shows the last ten, 141 to 150, and repeating it changes nothing. Page up goes back 15
// from wherever the page starts, so from 141 it leads to 126.
TEST(PickList, PagesMoveByTheWindowAndEndOnTheLastTenEntries) {
  struct Case {
    const char* keys;
    int first;
    int last;
  };
  const Case cases[] = {
      {"<PgDn>", 116, 130},
      {"<PgDn><PgDn>", 131, 145},
      {"<PgDn><PgDn><PgDn>", 146, 150},
      {"<PgDn><PgDn><PgDn><PgDn>", 141, 150},
      {"<PgDn><PgDn><PgDn><PgDn><PgDn>", 141, 150},
      {"<PgDn><PgDn><PgUp>", 116, 130},
      {"<PgDn><PgDn><PgDn><PgDn><PgUp>", 126, 140},
      {"<PgUp>", 101, 115},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ProgramFixture f;
    Prepare(f, Numbered(50));
    // The leading Down moves the highlight off the first entry, so that its return there after
    // paging can be seen.
    Show(f, std::string("<Down>") + c.keys);
    EXPECT_EQ(Entry(f, kFirstRow), "C:\\ENTRY" + std::to_string(c.first));
    // A short page ends above row 21: for 146 to 150 the last entry is on row 7 + 4 = 11, and the
    // rows below it must be blank so that nothing of the previous page remains.
    const int lastRow = kFirstRow + c.last - c.first;
    EXPECT_EQ(Entry(f, lastRow), "C:\\ENTRY" + std::to_string(c.last));
    for (int row = lastRow + 1; row <= kLastRow; ++row)
      EXPECT_EQ(f.Text(row, kLeft, 40), std::string(40, ' '));
    EXPECT_TRUE(f.Highlighted(kFirstRow, kText));  // a new page starts on its first entry
    EXPECT_FALSE(f.Highlighted(kFirstRow + 1, kText));
  }
}

TEST(PickList, WidthAndLeftColumnAreCorrectedForTheDisplay) {
  struct Case {
    int displayWidth, width, left;
    int shownLeft, keptWidth;
    const char* header;
    const char* footer;
  };
  // On a 30-column display the width of 40 shrinks to 28, and the window moves to column 1. On 80
  // columns the width fits, but starting at column 50 it would end at column 89, so just the
  // position changes. A header that is too long loses its end, a footer its beginning.
  const Case cases[] = {
      {30, 40, 14, 1, 28, "[*]:other / Buffer= C:\\L...", "...croll \x19/\x18 [ENTER]:Select"},
      {80, 40, 50, 1, 40, "[*]:other / Buffer= C:\\LIST.TOL", kFooter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.displayWidth);
    ProgramFixture f;
    Prepare(f, "C:\\ARCHIVE\\2026\\PROJECTS\\NOTES\\MEETING.TXT\r\n");
    State& s = f.program->state;
    s.DisplayWidth = c.displayWidth;
    s.BufferWindowWidth = c.width;
    s.BufferWindowLeft = c.left;
    Show(f, "");
    // The corrected width is stored in the state, whereas the left column is corrected for drawing
    // alone and the configured value stays.
    EXPECT_EQ(s.BufferWindowWidth, c.keptWidth);
    EXPECT_EQ(s.BufferWindowLeft, c.left);
    EXPECT_EQ(TrimRight(f.Text(kHeaderRow, c.shownLeft + 1, c.keptWidth - 1)), c.header);
    EXPECT_EQ(TrimRight(f.Text(kFooterRow, c.shownLeft + 1, c.keptWidth - 1)), c.footer);
    EXPECT_TRUE(f.Highlighted(kHeaderRow, c.shownLeft + c.keptWidth - 1));
    EXPECT_FALSE(f.Highlighted(kHeaderRow, c.shownLeft + c.keptWidth));
    const std::string entry = "C:\\ARCHIVE\\2026\\PROJECTS\\NOTES\\MEETING.TXT";
    // Entries keep their end, where the file name is: the path has 42 characters, so the last 26
    // show in the narrow window and the last 38 in the wide one.
    EXPECT_EQ(TrimRight(f.Text(kFirstRow, c.shownLeft + 1, c.keptWidth - 2)),
              entry.substr(entry.size() - std::min<size_t>(entry.size(), c.keptWidth - 2)));
    // The cursor waits inside the window where it stands, not where it was asked to stand.
    EXPECT_EQ(f.console.CursorColumn(), c.shownLeft + c.keptWidth - 2);
  }
}

TEST(PickList, ALongPathShowsItsLastThirtyEightCharacters) {
  ProgramFixture f;
  const std::string path = "C:\\ARCHIVE\\2026\\PROJECTS\\TOLVAR\\NOTES\\MEETING.TXT";
  Prepare(f, path + "\r\n");
  Show(f, "");
  // The path has 49 characters, so the first 11, "C:\ARCHIVE\", are cut off.
  EXPECT_EQ(f.Text(kFirstRow, kText, 38), path.substr(path.size() - 38));
  EXPECT_TRUE(f.Highlighted(kFirstRow, kText + 37));
  EXPECT_EQ(f.Text(kFirstRow, kText + 38, 1), " ");
  EXPECT_FALSE(f.Highlighted(kFirstRow, kText + 38));
}

TEST(PickList, TheHighlightStopsAtTheLastEntryAndTheFirstRow) {
  ProgramFixture f;
  // Path pick mode is used because these names do not exist in the tree, and ENTER would otherwise
  // refuse them.
  Prepare(f, "C:\\ONE\r\nC:\\TWO\r\nC:\\THREE\r\n", 1);
  Show(f, "<Down><Down><Down><Down>");
  EXPECT_TRUE(f.Highlighted(kFirstRow + 2, kText));
  EXPECT_FALSE(f.Highlighted(kFirstRow + 1, kText));
  EXPECT_FALSE(f.Highlighted(kFirstRow, kText));
  EXPECT_EQ(Pick(f, "<Up><Up><Up><Down><Enter>"), "C:\\TWO");

  ProgramFixture full;
  Prepare(full, Numbered(50), 1);
  // Fourteen presses reach the fifteenth row and the other six do nothing: Down does not scroll to
  // the next page.
  EXPECT_EQ(Pick(full, Repeat("<Down>", 20) + "<Enter>"),
            "C:\\ENTRY115");  // the last row of the window
}

TEST(PickList, EnterHandsBackAFileTrimmed) {
  ProgramFixture f;
  Prepare(f, "  C:\\MAIL\\A.TXT  \r\n");
  EXPECT_EQ(Pick(f, "<Enter>"), "C:\\MAIL\\A.TXT");
  EXPECT_TRUE(f.console.Bells().empty());
}

TEST(PickList, EnterOnNothingToPickBeepsAndKeepsTheWindow) {
  struct Case {
    const char* lines;
    const char* keys;
    size_t bells;
  };
  const Case cases[] = {
      {"C:\\NOPE.TXT\r\n\r\n", "<Down><Enter><Up><Enter><Esc>", 2},  // an empty line; no such name
      {"   \r\n", "<Enter><Esc>", 1},
      {"", "<Enter><Esc>", 1},  // an empty list file: an empty window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ProgramFixture f;
    Prepare(f, c.lines);
    EXPECT_EQ(Pick(f, c.keys), "");  // ESC after a refused name hands back nothing
    // One beep for each refused ENTER; the ESC that ends the script adds none.
    EXPECT_EQ(f.console.Bells(), std::vector<Bell>(c.bells, Bell{800, 2}));
    EXPECT_EQ(TrimRight(f.Text(kFooterRow, kText)), kFooter);
  }
}

TEST(PickList, EnterOnADirectoryListsItWithoutItsDotEntry) {
  for (const char* line : {"C:\\MAIL", "C:\\MAIL\\", " c:\\mail "}) {
    SCOPED_TRACE(line);
    ProgramFixture f;
    Prepare(f, std::string(line) + "\r\n");
    Show(f, "<Enter>");
    // The listing holds ".", "..", SUB and A.TXT, but the window starts at the second, so DirCount
    // is 4 while three entries show.
    EXPECT_EQ(Entry(f, kFirstRow), "C:\\MAIL\\..");
    EXPECT_EQ(Entry(f, kFirstRow + 1), "C:\\MAIL\\SUB");
    EXPECT_EQ(Entry(f, kFirstRow + 2), "C:\\MAIL\\A.TXT");
    EXPECT_EQ(Entry(f, kFirstRow + 3), "");
    EXPECT_TRUE(f.Highlighted(kFirstRow, kText));
    // The header goes on naming the list file even while a directory is listed.
    EXPECT_EQ(TrimRight(f.Text(kHeaderRow, kText)), "[*]:other / Buffer= C:\\LIST.TOL");
    EXPECT_EQ(f.program->state.PickFromDirectory, 1);
    EXPECT_EQ(f.program->state.CurrentDir, "C:\\MAIL\\");
    EXPECT_EQ(f.program->state.DirCount, 4);  // with the "." entry
    EXPECT_EQ(f.program->state.FileSpec, "");
  }
}

TEST(PickList, DotDotLeadsToTheParentWhoseFirstEntryIsOffered) {
  ProgramFixture f;
  Prepare(f, "C:\\MAIL\\SUB\r\n");
  Show(f, "<Enter><Enter>");
  EXPECT_EQ(Entry(f, kFirstRow), "C:\\MAIL\\..");
  EXPECT_EQ(Entry(f, kFirstRow + 1), "C:\\MAIL\\SUB");

  ProgramFixture root;
  Prepare(root, "C:\\MAIL\r\n");
  Show(root, "<Enter><Enter>");  // C:\MAIL\.. is the root, which has no "." entry
  // Leaving out the first entry regardless of its name would lose C:\LISTS here.
  EXPECT_EQ(Entry(root, kFirstRow), "C:\\LISTS");
  EXPECT_EQ(Entry(root, kFirstRow + 1), "C:\\MAIL");
  EXPECT_EQ(Entry(root, kFirstRow + 2), "C:\\LIST.TOL");
  EXPECT_EQ(root.program->state.CurrentDir, "C:\\");

  ProgramFixture deep;
  Prepare(deep, "C:\\MAIL\r\n");
  // Each directory entered starts again at its ".." entry, so one Down reaches SUB and, inside it,
  // one Down reaches B.TXT.
  EXPECT_EQ(Pick(deep, "<Enter><Down><Enter><Down><Enter>"), "C:\\MAIL\\SUB\\B.TXT");
}

TEST(PickList, PathPickModeHandsBackTheTrimmedLineUnchecked) {
  struct Case {
    const char* line;
    const char* picked;
  };
  const Case cases[] = {
      {"  D:\\NOWHERE\\  ", "D:\\NOWHERE\\"},
      {"C:\\MAIL", "C:\\MAIL"},  // a directory is not entered
      {"   ", ""},
      {"", ""},
  };
  // A blank line gives the same empty result as ESC, so in this mode a caller cannot tell the two
  // apart from FileSpec.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ProgramFixture f;
    Prepare(f, std::string(c.line) + "\r\nC:\\OTHER\r\n", 1);
    EXPECT_EQ(Pick(f, "<Enter>"), c.picked);
    EXPECT_TRUE(f.console.Bells().empty());
  }
}

TEST(PickList, EscLeavesFileSpecEmpty) {
  ProgramFixture f;
  Prepare(f, "C:\\MAIL\\A.TXT\r\nC:\\MAIL\r\n");
  EXPECT_EQ(Pick(f, "<Down><Enter><Esc>"), "");  // after entering a directory too
  // Leaving the window must put the normal colours back, or later output would appear in the
  // window's colours.
  EXPECT_EQ(f.console.Foreground(), f.program->state.ForeColor);
  EXPECT_EQ(f.console.Background(), f.program->state.BackColor);
}

TEST(PickList, StarLoadsTheListFileTheEntryNames) {
  for (const char* line : {"C:\\LISTS\\TWO.TOL", "  c:\\lists\\two.tol"}) {
    SCOPED_TRACE(line);
    ProgramFixture f;
    Prepare(f, std::string(line) + "\r\n");
    ListMail(f);
    Show(f, "*");
    EXPECT_EQ(TrimRight(f.Text(kHeaderRow, kText)),
              "[*]:other / Buffer= " + std::string(Trim(line)));
    EXPECT_EQ(Entry(f, kFirstRow), "C:\\MAIL\\A.TXT");
    EXPECT_EQ(Entry(f, kFirstRow + 1), "C:\\MAIL\\SUB");
    // The name is stored trimmed but in the letter case of the entry, so "c:\lists\two.tol" stays
    // in small letters.
    EXPECT_EQ(f.program->state.PathListFile, Trim(line));
    EXPECT_EQ(f.program->state.PickFromDirectory, 0);
    // The listing's directory is kept: F4 still names the entries of C:\MAIL\.
    EXPECT_EQ(f.program->state.CurrentDir, "C:\\MAIL\\");
    EXPECT_EQ(Pick(f, "<F4><Down><Down><Enter>"), "C:\\MAIL\\A.TXT");
  }

  ProgramFixture bare;  // a name without an extension
  Prepare(bare, "C:\\LISTS\\PATHS\r\n");
  Show(bare, "*");
  EXPECT_EQ(Entry(bare, kFirstRow), "D:\\BACKUP\\");
}

TEST(PickList, StarOnWhatIsNoListFileAsksForAPath) {
  ProgramFixture f;
  Prepare(f, "C:\\MAIL\\SUB\r\n");
  Show(f, "*");
  // The keys run out at the question, so it is still on the bottom row, and the list file in use
  // has not been replaced.
  EXPECT_EQ(f.Line(25), kNotAFile);
  EXPECT_TRUE(f.Highlighted(25, 1));
  EXPECT_EQ(f.console.Bells(), (std::vector<Bell>{{800, 2}}));
  EXPECT_EQ(f.program->state.PathListFile, "C:\\LIST.TOL");
  EXPECT_EQ(f.program->state.FileSpec, "");
}

TEST(PickList, TheAnswerToNotAFileIsAListFileOrADirectory) {
  struct Case {
    const char* keys;
    const char* firstEntry;
    int pickFromDirectory;
    const char* listFile;
  };
  // A directory as the answer switches to its listing and keeps the list file's name; a list file
  // replaces that name and leaves PickFromDirectory at 0. Small letters and forward slashes are
  // accepted too.
  const Case cases[] = {
      {"*C:\\MAIL<Enter>", "C:\\MAIL\\..", 1, "C:\\LIST.TOL"},
      {"*c:/mail/sub/<Enter>", "C:\\MAIL\\SUB\\..", 1, "C:\\LIST.TOL"},
      {"*C:\\LISTS\\TWO.TOL<Enter>", "C:\\MAIL\\A.TXT", 0, "C:\\LISTS\\TWO.TOL"},
      {"*C:\\NOPE<Enter>C:\\MAIL<Enter>", "C:\\MAIL\\..", 1, "C:\\LIST.TOL"},  // asked again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ProgramFixture f;
    Prepare(f, "C:\\MAIL\\SUB\r\n");
    Show(f, c.keys);
    EXPECT_EQ(Entry(f, kFirstRow), c.firstEntry);
    EXPECT_EQ(f.program->state.PickFromDirectory, c.pickFromDirectory);
    EXPECT_EQ(f.program->state.PathListFile, c.listFile);
    EXPECT_EQ(TrimRight(f.Text(kHeaderRow, kText)),
              "[*]:other / Buffer= " + std::string(c.listFile));
    EXPECT_EQ(f.program->state.FileSpec, "");
  }

  ProgramFixture again;
  Prepare(again, "C:\\MAIL\\SUB\r\n");
  Show(again, "*C:\\NOPE<Enter>");
  EXPECT_EQ(again.Line(25), kNotAFile);
  // One beep comes from the * on a directory, the second from the answer that names nothing.
  EXPECT_EQ(again.console.Bells().size(), 2u);
}

TEST(PickList, AnEmptyAnswerGoesBackToTheWindow) {
  ProgramFixture f;
  Prepare(f, "C:\\MAIL\\SUB\r\n");
  Show(f, "*<Enter>");
  // The old list is still there, and colours and cursor are back as the window needs them while it
  // waits for a key.
  EXPECT_EQ(Entry(f, kFirstRow), "C:\\MAIL\\SUB");
  EXPECT_EQ(f.console.Foreground(), f.program->state.ForeColor);
  EXPECT_EQ(f.console.CursorRow(), kFooterRow);
  EXPECT_EQ(f.console.CursorColumn(), 52);
  EXPECT_EQ(Pick(f, "<Esc>"), "");
}

TEST(PickList, StarInPathPickModeIgnoresWhatIsNoListFile) {
  ProgramFixture f;
  Prepare(f, "C:\\MAIL\\SUB\r\n", 1);
  Show(f, "*");
  EXPECT_TRUE(f.console.Bells().empty());
  EXPECT_EQ(f.Line(25), "");
  EXPECT_EQ(f.program->state.PathListFile, "C:\\LIST.TOL");
  // The ignored * leaves the window usable: ENTER still hands back the directory's name without
  // entering it.
  EXPECT_EQ(Pick(f, "<Enter>"), "C:\\MAIL\\SUB");
}

// Every entry of a large directory can be paged to and picked.
TEST(PickList, TheWholeListingOfALargeDirectoryIsOffered) {
  ProgramFixture f;
  Prepare(f, "");
  for (int i = 1000; i < 1700; ++i) f.tree.WriteFile("BIG/F" + std::to_string(i), "");
  f.program->state.FileSpec = "C:\\BIG\\*.*";
  // The window reads the listing already in the state, so it must be made before PickFromDirectory
  // is set to open on it.
  ListDirectory(*f.program);
  f.program->state.FileSpec.clear();
  f.program->state.PickFromDirectory = 1;
  // ".." first, then the 700 files: paging ends on the last ten of them.
  const std::string toTheEnd = Repeat("<PgDn>", 701 / 15 + 1);
  // There are 701 entries, so 701 / 15 + 1 is 47 pages down. The 46th page starts at entry 691 and
  // shows eleven; the 47th shows the last ten, from entry 692. Since ".." is the first entry and
  // F1000 the second, that is F1690.
  Show(f, toTheEnd);
  EXPECT_EQ(Entry(f, kFirstRow), "C:\\BIG\\F1690");
  EXPECT_EQ(Entry(f, kFirstRow + 9), "C:\\BIG\\F1699");
  EXPECT_EQ(Pick(f, toTheEnd + "<Down><Enter>"), "C:\\BIG\\F1691");
}

TEST(PickList, F4ShowsTheDirectoryListing) {
  ProgramFixture f;
  Prepare(f, "C:\\LISTS\\TWO.TOL\r\n");
  ListMail(f);
  Show(f, "<F4>");
  EXPECT_EQ(Entry(f, kFirstRow), "C:\\MAIL\\..");
  EXPECT_EQ(Entry(f, kFirstRow + 1), "C:\\MAIL\\SUB");
  EXPECT_EQ(Entry(f, kFirstRow + 2), "C:\\MAIL\\A.TXT");
  // F4 changes what the open window shows, not the setting that says where the next one opens.
  EXPECT_EQ(f.program->state.PickFromDirectory, 0);

  ProgramFixture start;  // the window may open on the listing too
  Prepare(start, "");
  ListMail(start);
  start.program->state.PickFromDirectory = 1;
  EXPECT_EQ(Pick(start, "<Down><Down><Enter>"), "C:\\MAIL\\A.TXT");
}

}  // namespace
}  // namespace tolvar
