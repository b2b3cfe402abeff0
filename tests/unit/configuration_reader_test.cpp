/*
 * Feeds configuration lines to a ConfigurationReader and compares the State it writes to with the
 * expected one. The tests go through Configured, which applies the lines in order, finishes the
 * reader once and hands the State back. Tables of cases pair a line with the value it must leave
 * behind. Where a line is expected to leave a setting alone, several tests start from a State with
 * a telling value, so that keeping it can be told from setting it. The order of lines matters in
 * two places: the buffer height depends on the screen rows already read, and an open replacement
 * list takes in the lines that follow it.
 */
#include "settings/configuration_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvar {
namespace {

// The State comes in by value and the reader works on that copy, so the caller's start State stays
// as it was and can be used again. Finish follows the last line because a replacement list may
// still be open there, as in the tests that give no "listends".
State Configured(const std::vector<std::string>& lines, State state = {}) {
  ConfigurationReader reader(state);
  for (const std::string& line : lines) reader.Apply(line);
  reader.Finish();
  return state;
}

// A line and what it sets a field of State to.
template <typename T>
struct SettingCase {
  const char* line;
  // A pointer to member lets one table cover many fields, but they must share the type T. That is
  // why the int settings and the two enum settings below need tables of their own.
  T State::*field;
  T expected;
};

// T has to be named by the caller, since it can't be deduced from a braced list of cases. Each
// case starts from a default State, so no line sees the effect of the one before it, and the line
// is printed when its expectation fails.
template <typename T>
void ExpectSettings(const std::vector<SettingCase<T>>& cases) {
  for (const SettingCase<T>& c : cases) {
    EXPECT_EQ(Configured({c.line}).*c.field, c.expected) << c.line;
  }
}

// Halves round to the even neighbour: 72.5 gives 72, but 73.5 gives 74. A number outside the range
// is held to the nearer limit, even one too large for an int or a double, so 1e400 gives 80. Text
// that is no whole number, such as "6Ox", ends at the lower limit of 10.
TEST(ConfigurationFile, NumbersAreRoundedAndLimitedToTheirKeysRange) {
  // Some keys don't follow plain rounding. For "brackets" and "mailer" a small positive value
  // already counts as 1, while "from:/to" rounds first, so 0.4 is 0, and then takes -2 as 1. The
  // directory columns are limited to 1 to 3 and stored less one: 7 becomes 3 and is kept as 2.
  ExpectSettings<int>({
      {"WIDTH OF TEXT = 132", &State::DisplayWidth, 80},
      {"width of text = 5", &State::DisplayWidth, 10},
      {"Width of text lines = 72", &State::DisplayWidth, 72},
      {"   width of text = 60", &State::DisplayWidth, 60},
      {"width of text = 72.5", &State::DisplayWidth, 72},
      {"width of text = 73.5", &State::DisplayWidth, 74},
      {"width of text = 6Ox", &State::DisplayWidth, 10},
      {"width of text = seventy", &State::DisplayWidth, 10},
      {"width of text 72", &State::DisplayWidth, 10},  // no "=": the whole line is the value
      {"width of text = 99999999999999", &State::DisplayWidth, 80},
      {"width of text = -70000", &State::DisplayWidth, 10},
      {"width of text = 1e400", &State::DisplayWidth, 80},
      {"wrapp = 0.5", &State::WrapLines, 0},
      {"wrapping = 0.6", &State::WrapLines, 1},
      {"wrapp = 9", &State::WrapLines, 1},
      {"wrapp = -3", &State::WrapLines, 0},
      {"height of screen = 43", &State::ScreenRows, 43},
      {"height of screen = 5", &State::ScreenRows, 10},
      {"height of screen = 60", &State::ScreenRows, 50},
      {"foreground = 16", &State::ForeColor, 15},
      {"background = -1", &State::BackColor, 0},
      {"inverse video = 3", &State::InvertVideo, 1},
      {"From:/To: in list = 0", &State::ListShowsFrom, 0},
      {"from:/to = 0.4", &State::ListShowsFrom, 0},
      {"from:/to = -2", &State::ListShowsFrom, 1},
      {"suppress index below = 100", &State::IndexMinItems, 99},
      {"length of reply lines = 5", &State::ReplyLineLength, 8},
      {"length of reply lines = 72", &State::ReplyLineLength, 72},
      {"brackets = 0.5", &State::AddressBrackets, 1},
      {"bracket = -0.5", &State::AddressBrackets, 0},
      {"mailer = 0.1", &State::NetmailNames, 1},
      {"directory columns = 1", &State::DirColumnsMinusOne, 0},
      {"directory columns = 7", &State::DirColumnsMinusOne, 2},
      {"directory columns = 2.5", &State::DirColumnsMinusOne, 1},
      {"directory columns = 0", &State::DirColumnsMinusOne, 0},
      {"width buffer = 5", &State::BufferWindowWidth, 10},
      {"width buffer = 50", &State::BufferWindowWidth, 40},
      {"left border = 0", &State::BufferWindowLeft, 1},
      {"left border = 42", &State::BufferWindowLeft, 41},
  });
  // The same 0.5 is treated in two ways: here it rounds to 0 and means Off, but for "header" in
  // the next table it already selects All.
  ExpectSettings<JumpMode>({
      {"jumpto list = 1", &State::JumpMode, JumpMode::ListFirst},
      {"jumpt = 0.5", &State::JumpMode, JumpMode::Off},
  });
  ExpectSettings<ShowHeader>({
      {"header = 0.5", &State::ShowHeader, ShowHeader::All},
      {"header = 0", &State::ShowHeader, ShowHeader::Summary},
  });
}

// The limit is taken from the screen rows known when the buffer line is read, and a later screen
// line doesn't apply it again. With "height buf = 18" first, the height stays 21 although the
// screen then shrinks to 20 rows.
TEST(ConfigurationFile, BufferHeightIsLimitedByTheScreenRowsReadBeforeIt) {
  struct Case {
    std::vector<std::string> lines;
    int bufferHeight;
    int screenRows;
  };
  // The stored height is the value plus 4, held to the screen rows less 4. On the default 25 rows
  // 10 gives 14, while 18 would give 22 and is held to 21. On 20 rows the limit is 16, and on 10
  // rows it is 6.
  const Case cases[] = {
      {{"height buf = 18"}, 21, 25},
      {{"height buf = 10"}, 14, 25},
      {{"height buf = 30"}, 21, 25},
      {{"height of screen = 20", "height buf = 18"}, 16, 20},
      {{"height buf = 18", "height of screen = 20"}, 21, 20},
      {{"height of screen = 10", "height buf = 10"}, 6, 10},
  };
  for (const Case& c : cases) {
    State state = Configured(c.lines);
    EXPECT_EQ(state.BufferWindowHeight, c.bufferHeight) << c.lines.front();
    EXPECT_EQ(state.ScreenRows, c.screenRows) << c.lines.front();
    EXPECT_EQ(state.TextRows(), c.screenRows - 1);
  }
}

struct TextCase {
  const char* line;
  const char* expected;
};

// A missing digit or one that is no number counts as 1, 0 is raised to 1 and 9 is lowered to 4. An
// empty value gives LPT1:, but a value that begins with neither name keeps the port. In "print
// lpt3" the whole line is the value, and it begins with "print".
TEST(ConfigurationFile, PrinterPortIsComOrLptWithADigitFromOneToFour) {
  const TextCase cases[] = {
      {"print = com3", "COM3:"},   {"print = lpt", "LPT1:"},    {"print = LPT9", "LPT4:"},
      {"print =", "LPT1:"},        {"printer = COM0", "COM1:"}, {"print = comx", "COM1:"},
      {"print = lpt2: ", "LPT2:"}, {"print = prn", "COM2:"},    {"print lpt3", "COM2:"},
  };
  for (const TextCase& c : cases) {
    State state;
    // No line that names a port in this table leads to COM2:, so finding it afterwards means that
    // the line changed nothing.
    state.PrinterPort = "COM2:";
    EXPECT_EQ(Configured({c.line}, state).PrinterPort, c.expected) << c.line;
  }
}

// The value starts after the first "=", so the second one in "a=b" belongs to the address. Blanks
// inside the value and the case of its letters are kept.
TEST(ConfigurationFile, EmailIsTheValueWithoutOuterBlanks) {
  const TextCase cases[] = {
      {"email =  me@host.example  ", "me@host.example"},
      {"EMAIL address = Me <me@x>", "Me <me@x>"},
      {"email address = a=b", "a=b"},
      {"email me@x", "email me@x"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(Configured({c.line}).UserEmail, c.expected) << c.line;
}

TEST(ConfigurationFile, TypeSelectsNewsHtmlOrSeriesButNeverFuzzy) {
  using Type = SourceType;
  struct Case {
    const char* line;
    Type expected;
  };
  const Case cases[] = {
      {"type = Html", Type::Html},      {"type = news", Type::NewsMail},
      {"type = SE-root", Type::Series}, {"type of source = sr-", Type::Series},
      {"type = sa-all", Type::Series},  {"type = fuzzy", Type::Fuzzy},
      {"type =", Type::Fuzzy},          {"type html", Type::Fuzzy},
  };
  for (const Case& c : cases) {
    State start;
    // Starting from Fuzzy makes a type that isn't recognized visible: "type = fuzzy", an empty
    // value and a line without "=" all leave this start value in place.
    start.SetSourceType(Type::Fuzzy);
    State state = Configured({c.line}, start);
    State expected;
    expected.SetSourceType(c.expected);
    // Comparing all the flags with those of a State set directly also catches a flag of the former
    // type that was left on.
    EXPECT_EQ(SourceTypeFlags::Of(state), SourceTypeFlags::Of(expected)) << c.line;
  }
}

TEST(ConfigurationFile, CharsetChoosesHowItemsAreReadAndAnUnknownValueKeepsIt) {
  struct Case {
    const char* line;
    CharsetChoice expected;
    // A charset known by name must clear the former UndeclaredCharset, so empty is the usual
    // expectation. The KOI8-R and "klingon" rows differ and name theirs.
    const char* undeclared = "";
  };
  for (const Case& c :
       {Case{"charset = utf-8", CharsetChoice::kUtf8},
        Case{"Charset of items = latin-1", CharsetChoice::kLatin1},
        Case{"CHARSET=cp437", CharsetChoice::kCp437}, Case{"charset = auto", CharsetChoice::kAuto},
        // Another charset is what items that declare none and are not UTF-8 are read in.
        Case{"charset = KOI8-R", CharsetChoice::kAuto, "KOI8-R"},
        Case{"charset = klingon", CharsetChoice::kUtf8, "iso-8859-2"}}) {
    // Both fields start with values of their own. For "charset = utf-8" the choice is the same
    // before and after, and just the emptied UndeclaredCharset shows that the line was taken.
    State start;
    start.DisplayCharset = CharsetChoice::kUtf8;
    start.UndeclaredCharset = "iso-8859-2";
    const State configured = Configured({c.line}, start);
    EXPECT_EQ(configured.DisplayCharset, c.expected) << c.line;
    EXPECT_EQ(configured.UndeclaredCharset, c.undeclared) << c.line;
  }
}

// The one character after "==" is skipped whatever it is, so "==x---" gives "---" and two of three
// blanks survive in "==   --". A double quote ends the value and protects the blanks before it;
// without a quote the trailing blanks go. A value that comes out empty keeps the separator set
// before.
TEST(ConfigurationFile, FuzzySeparatorStartsOneCharacterAfterTheDoubleEquals) {
  // Longer than the separator may be: with an "x" behind them, 21 of these characters come back as
  // 20.
  const std::string ctrlA(21, '\x01');
  const struct {
    std::string line;
    std::string expected;
  } cases[] = {
      {"fuzzy separator == -----   ", "-----"},
      {"fuzzy ==x---", "---"},
      {"fuzzy ==   --", "  --"},
      {"fuzzy == --cut-- \"comment\"", "--cut-- "},
      {"fuzzy == \"quoted\"", "old"},
      {"fuzzy ==   ", "old"},
      {"fuzzy = abc", "zzy = abc"},  // no "==": from the line's third character
      {"fuzzy == " + ctrlA + "x", std::string(20, '\x01')},
      {"fuzzy == " + ctrlA.substr(1), std::string(19, '\x01')},
      {"fuzzy == " + ctrlA.substr(2) + "\"", ctrlA.substr(2)},
  };
  for (const auto& c : cases) {
    State state;
    state.FuzzySeparator = "old";
    EXPECT_EQ(Configured({c.line}, state).FuzzySeparator, c.expected) << c.line;
  }
}

// The first line contains the words of two keys, "print" and "type". It must be taken as the
// printer port and leave the source type as news.
TEST(ConfigurationFile, KeysAreTriedInOrderAndTheLastLineWins) {
  State state = Configured({"print type = com2", "width of text = 40", "width of text = 50",
                            "headerlines = 1", "height of screen = 30"});
  EXPECT_EQ(state.PrinterPort, "COM2:");
  EXPECT_EQ(state.TypeNewsMail, 1);
  EXPECT_EQ(state.DisplayWidth, 50);
  EXPECT_EQ(state.ShowHeader, ShowHeader::All);
  EXPECT_EQ(state.ScreenRows, 30);
}

// Near misses matter most here. Leading blanks are allowed before a key but a tab is not,
// "widthbuf" lacks the blank of "width buffer", and "listends" means nothing while no list is
// open. All lines go into one State, so a failure doesn't tell which of them caused it.
TEST(ConfigurationFile, CommentsBlankAndUnknownLinesChangeNothing) {
  const std::vector<std::string> lines = {
      "",
      "     ",
      ";width of text = 40",
      "   ; width of text = 40",
      "=",
      "xyz = 5",
      "\x01\x02\xff garbage",
      "widthbuf = 11",
      "\twidth of text = 40",
      "listends",
      "ema",
      "print",
  };
  State state = Configured(lines);
  State defaults;
  EXPECT_EQ(state.DisplayWidth, defaults.DisplayWidth);
  EXPECT_EQ(state.BufferWindowWidth, defaults.BufferWindowWidth);
  EXPECT_EQ(state.UserEmail, "");
  EXPECT_EQ(state.PrinterPort, defaults.PrinterPort);
  EXPECT_EQ(state.ReplaceCount, 0);
}

// resize works both ways: it pads a short text with blanks and cuts a long one to eight
// characters, as the list's fields require.
std::string Field8(std::string text) {
  text.resize(8, ' ');
  return text;
}

// "(" introduces a character code, on either side of the "=": (132 is the byte 0x84 and (10 a line
// feed. Codes outside a byte, pairs with an empty side, comments and lines without "=" are passed
// over without using up an index, so five of the twelve lines between the markers are stored.
TEST(ConfigurationFile, ReplacementListHoldsEightCharacterPairs) {
  State state = Configured({
      "liststart",
      "(132 = ae",
      "a=",
      "=b",
      "abcdefghij = x",
      "  ; a comment = here",
      "",
      "no equals sign",
      "ab   =   c d  ",
      "(300 = x",
      "(-1 = x",
      "x = (10",
      "(65.5 = B",
      "   LISTENDS  ",
      "width of text = 40",
  });
  ASSERT_EQ(state.ReplaceCount, 5);
  // Index 0 is unused, so five pairs need six entries.
  ASSERT_EQ(state.ReplaceFrom.size(), 6u);
  ASSERT_EQ(state.ReplaceTo.size(), 6u);
  EXPECT_EQ(state.ReplaceFrom[1], Field8("\x84"));
  EXPECT_EQ(state.ReplaceTo[1], Field8("ae"));
  EXPECT_EQ(state.ReplaceFrom[2], "abcdefgh");
  EXPECT_EQ(state.ReplaceTo[2], Field8("x"));
  EXPECT_EQ(state.ReplaceFrom[3], Field8("ab"));
  EXPECT_EQ(state.ReplaceTo[3], Field8("c d"));
  EXPECT_EQ(state.ReplaceFrom[4], Field8("x"));
  EXPECT_EQ(state.ReplaceTo[4], Field8("\n"));
  EXPECT_EQ(state.ReplaceFrom[5], Field8("B"));  // 65.5 rounds to 66
  EXPECT_EQ(state.DisplayWidth, 40);
}

TEST(ConfigurationFile, ListWithoutListendsRunsToTheEndOfTheFile) {
  State state = Configured({"liststart", "a=b", "width of text = 40"});
  // The width line was taken as the second pair, its left side cut to "width of", so the display
  // width keeps its default.
  EXPECT_EQ(state.DisplayWidth, 80);
  ASSERT_EQ(state.ReplaceCount, 2);
  EXPECT_EQ(state.ReplaceFrom[2], "width of");
  EXPECT_EQ(state.ReplaceTo[2], Field8("40"));
}

// The last pair that fits closes the list by itself. The width line right after it is therefore
// read as a setting again, and the "listends" that follows finds no open list and changes nothing.
TEST(ConfigurationFile, ListEndsAfterItsTwoHundredFiftySixthPair) {
  std::vector<std::string> lines = {"LISTSTART of replacements"};
  for (int i = 1; i <= kMaxReplacements; ++i) lines.push_back("f" + std::to_string(i) + "=t");
  lines.push_back("width of text = 40");
  lines.push_back("listends");
  State state = Configured(lines);
  EXPECT_EQ(state.ReplaceCount, kMaxReplacements);
  EXPECT_EQ(state.ReplaceFrom[kMaxReplacements], Field8("f256"));
  EXPECT_EQ(state.DisplayWidth, 40);
}

TEST(ConfigurationFile, ALaterListReplacesTheEarlierOne) {
  struct Case {
    std::vector<std::string> lines;
    int count;
  };
  const Case cases[] = {
      {{"liststart", "a=b", "c=d", "listends", "liststart", "e=f", "listends"}, 1},
      {{"liststart", "a=b", "listends", "liststart", "listends"}, 0},
      {{"liststart", "a=b", "listends", "liststart"}, 0},
  };
  for (const Case& c : cases) {
    State state = Configured(c.lines);
    EXPECT_EQ(state.ReplaceCount, c.count);
    // An emptied list has no entries at all, not even the unused one at index 0, so the size is 0
    // rather than 1. Merely opening a new list is enough to drop the old pairs, as the last case
    // shows.
    EXPECT_EQ(state.ReplaceFrom.size(), c.count ? static_cast<size_t>(c.count) + 1 : 0u);
    if (c.count) {
      EXPECT_EQ(state.ReplaceFrom[1], Field8("e"));
    }
  }
}

}  // namespace
}  // namespace tolvar
