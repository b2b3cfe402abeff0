// The key check in real terminals: every key the program uses arrives as its DOS key.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/harness/pty_session.h"
#include "e2e/harness/term_names.h"
#include "e2e/harness/tmux_session.h"
#include "platform/terminal_keys.h"
#include "start/key_check.h"

namespace tolvar::e2e {
namespace {

struct KeyCase {
  const char* xtermBytes;  // what xterm sends
  const char* tmuxKey;     // tmux's name for the key
  const char* shown;       // the key check's line
};

const std::vector<KeyCase> kProgramKeys = {
    {"\033OP", "F1", "F1  NUL 59"},
    {"\033OQ", "F2", "F2  NUL 60"},
    {"\033OR", "F3", "F3  NUL 61"},
    {"\033OS", "F4", "F4  NUL 62"},
    {"\033[15~", "F5", "F5  NUL 63"},
    {"\033[17~", "F6", "F6  NUL 64"},
    {"\033[18~", "F7", "F7  NUL 65"},
    {"\033[19~", "F8", "F8  NUL 66"},
    {"\033[20~", "F9", "F9  NUL 67"},
    {"\033[21~", "F10", "F10  NUL 68"},
    {"\033[1;5P", "C-F1", "Ctrl+F1  NUL 94"},
    {"\033[1;5Q", "C-F2", "Ctrl+F2  NUL 95"},
    {"\033[1;5R", "C-F3", "Ctrl+F3  NUL 96"},
    {"\033[1;5S", "C-F4", "Ctrl+F4  NUL 97"},
    {"\033[15;5~", "C-F5", "Ctrl+F5  NUL 98"},
    {"\033[21;5~", "C-F10", "Ctrl+F10  NUL 103"},
    {"\033OH", "Home", "Home  NUL 71"},
    {"\033OF", "End", "End  NUL 79"},
    {"\033OA", "Up", "Up  NUL 72"},
    {"\033OB", "Down", "Down  NUL 80"},
    {"\033OC", "Right", "Right  NUL 77"},
    {"\033OD", "Left", "Left  NUL 75"},
    {"\033[5~", "PPage", "PgUp  NUL 73"},
    {"\033[6~", "NPage", "PgDn  NUL 81"},
    {"\033[2~", "IC", "Ins  NUL 82"},
    {"\033[3~", "DC", "Del  NUL 83"},
    {"\033[5;5~", "C-PPage", "Ctrl+PgUp  NUL 132"},
    {"\033[6;5~", "C-NPage", "Ctrl+PgDn  NUL 118"},
    {"\033[1;5H", "C-Home", "Ctrl+Home  NUL 119"},
    {"\033[1;5F", "C-End", "Ctrl+End  NUL 117"},
    {"\r", "Enter", "Enter  13"},
    {"\033", "Escape", "Esc  27"},
    {"\t", "Tab", "Tab  9"},
    {"\x7f", "BSpace", "Backspace  8"},
    // tmux cannot send Ctrl+Backspace; Ctrl+H is the same byte
    {"\x08", "C-h", "Ctrl+Backspace  127"},
    {"\x01", "C-a", "Ctrl+A  1"},
    {"q", "q", "q  113"},
};

constexpr int kRows = 25;

std::string Line(std::string_view shown) { return " " + std::string(shown); }

SessionOptions KeyCheckOptions(const std::string& term) {
  SessionOptions options;
  options.args = {"--show-keys"};
  options.term = term;
  options.rows = kRows;
  return options;
}

// Types input into the key check and reads the line it left. A letter follows each input,
// alternating so that every input gets a new bottom row to wait for; the input's own last line
// is the one above the bottom row.
template <typename Session>
class KeyCheckDriver {
 public:
  explicit KeyCheckDriver(Session& session) : session_(session) {}

  // `type` types the input and then the letter it is given.
  std::string LineAfter(const std::function<void(const std::string& letter)>& type) {
    const bool odd = count_++ % 2 != 0;
    type(odd ? "y" : "x");
    if (!session_.WaitForRow(kRows, odd ? " y  121" : " x  120"))
      return "no letter after the input:\n" + session_.ScreenText();
    return session_.RowText(kRows - 1);
  }

 private:
  Session& session_;
  int count_ = 0;
};

class KeysInVterm : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { ASSERT_TRUE(session_.WaitForText("key check")) << session_.ScreenText(); }

  std::string LineAfter(std::string_view bytes) {
    return driver_.LineAfter(
        [&](const std::string& letter) { session_.Send(std::string(bytes) + letter); });
  }

  PtySession session_{KeyCheckOptions(GetParam())};
  KeyCheckDriver<PtySession> driver_{session_};
};

TEST_P(KeysInVterm, EveryProgramKeyIsDecoded) {
  for (const KeyCase& c : kProgramKeys) EXPECT_EQ(LineAfter(c.xtermBytes), Line(c.shown));
}

TEST_P(KeysInVterm, EveryKnownSequenceIsDecoded) {
  for (const KeySequence& sequence : KnownKeySequences())
    EXPECT_EQ(LineAfter(sequence.bytes), Line(KeyCheckLine(sequence.key)))
        << sequence.bytes.substr(1);
}

TEST_P(KeysInVterm, TypedCharactersAreReadInCodePage437) {
  struct Case {
    const char* utf8;
    const char* shown;
  };
  for (const Case& c :
       {Case{"\u00e9", "\u00e9  130"}, Case{"\u00bd", "\u00bd  171"}, Case{"\u2592", "\u2592  177"},
        // no CP437 glyph: ignored, so the letter before it is the last line
        Case{"a\u20ac", "a  97"},
        // Alt+a arrives as ESC a
        Case{"\033a", "a  97"}})
    EXPECT_EQ(LineAfter(c.utf8), Line(c.shown)) << c.utf8;
}

TEST_P(KeysInVterm, UnknownSequencesAreDropped) {
  EXPECT_EQ(LineAfter("a\033[99~\033[1;9Z\033OZ"), " a  97");
}

INSTANTIATE_TEST_SUITE_P(Terms, KeysInVterm,
                         testing::Values("xterm-256color", "xterm", "screen", "linux"),
                         TermTestName);

TEST(KeysInVt100, BothBackspaceBytesAreBackspaceWhereTheKeySendsCtrlH) {
  PtySession session(KeyCheckOptions("vt100"));
  ASSERT_TRUE(session.WaitForText("key check")) << session.ScreenText();
  KeyCheckDriver driver(session);
  for (const char* bytes : {"\x7f", "\x08"}) {
    EXPECT_EQ(driver.LineAfter([&](const std::string& letter) { session.Send(bytes + letter); }),
              " Backspace  8");
  }
}

class KeysInTmux : public testing::TestWithParam<const char*> {};

TEST_P(KeysInTmux, EveryProgramKeyIsDecoded) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession session(KeyCheckOptions(GetParam()));
  ASSERT_TRUE(session.WaitForText("key check")) << session.ScreenText();
  KeyCheckDriver driver(session);
  auto lineAfter = [&](const char* key) {
    return driver.LineAfter([&](const std::string& letter) { session.SendKeys({key, letter}); });
  };
  for (const KeyCase& c : kProgramKeys) EXPECT_EQ(lineAfter(c.tmuxKey), Line(c.shown));
}

// Each key is shown once: the newest on the bottom row, the one before it above.
TEST(KeyCheckInVterm, EachKeyIsShownOnce) {
  PtySession session(KeyCheckOptions("xterm-256color"));
  ASSERT_TRUE(session.WaitForText("key check")) << session.ScreenText();
  session.Send("a");
  ASSERT_TRUE(session.WaitForRow(kRows, " a  97")) << session.ScreenText();
  EXPECT_EQ(session.RowText(kRows - 1), "");
  session.Send("b");
  ASSERT_TRUE(session.WaitForRow(kRows, " b  98")) << session.ScreenText();
  EXPECT_EQ(session.RowText(kRows - 1), " a  97");
  EXPECT_EQ(session.RowText(kRows - 2), "");
}

TEST_P(KeysInTmux, EscapeTwiceLeaves) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession session(KeyCheckOptions(GetParam()));
  ASSERT_TRUE(session.WaitForText("key check")) << session.ScreenText();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForRow(kRows, " Esc  27")) << session.ScreenText();
  session.SendKeys({"Escape"});
  EXPECT_EQ(session.WaitExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Terms, KeysInTmux, testing::Values("tmux-256color", "screen"),
                         TermTestName);

}  // namespace
}  // namespace tolvar::e2e
