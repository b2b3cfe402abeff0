/*
 * Checks the two steps from curses input to DOS keys. TerminalKeyDecoder turns a key code or a
 * character into a key, after Learn has given codes to escape sequences that the key table lacks.
 * TerminalKeyReader takes raw input one item at a time, decides what an ESC means by what follows
 * it, and asks the decoder for the rest. A fake key table and a scripted input stand in for the
 * terminal, so no test needs a real one.
 */
#include "platform/terminal_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/curses_include.h"

namespace tolvar {
namespace {

// A key table as a terminfo entry would leave it: some sequences known, the rest not.
class FakeKeyTable : public KeySequenceTable {
 public:
  std::map<std::string, int> codes;
  std::map<std::string, std::string> extended;
  std::set<std::string> refused;  // Define fails for these
  // Above KEY_MAX, so a code handed out here cannot be mistaken for one of the fixed curses codes.
  int nextCode = 1000;

  // Answers as curses does: 0 for unknown bytes, a positive code for a known sequence, and -1,
  // which a test puts into the map itself, for bytes that only begin a longer one.
  int Defined(const std::string& bytes) override {
    auto found = codes.find(bytes);
    return found == codes.end() ? 0 : found->second;
  }
  int Define(const std::string& bytes) override {
    if (refused.contains(bytes)) return 0;
    codes[bytes] = nextCode;
    return nextCode++;
  }
  std::optional<std::string> ExtendedKey(const char* capName) override {
    auto found = extended.find(capName);
    if (found == extended.end()) return std::nullopt;
    return found->second;
  }
};

// Goes the way of real input: first bytes to code through the table, then code to key. Both 0 and
// -1 mean that the bytes have no code of their own, and so no key.
std::optional<Key> DecodeSequence(const TerminalKeyDecoder& decoder, FakeKeyTable& table,
                                  const std::string& bytes) {
  int code = table.Defined(bytes);
  if (code <= 0) return std::nullopt;
  return decoder.FromKeyCode(code);
}

TEST(TerminalKeyDecoder, FixedKeyCodesMapToDosKeys) {
  struct Case {
    int code;
    std::optional<Key> key;
  };
  TerminalKeyDecoder decoder;
  // The modified function keys lie twelve apart: Ctrl+F1 is KEY_F(1 + 24). The ten from KEY_F(13)
  // start at Ext 84, so KEY_F(22) is 84 + 9 = 93, and the ten from KEY_F(49) start at 104 and end
  // at 113.
  for (const Case& c :
       {Case{KEY_F(1), keys::F1}, Case{KEY_F(10), keys::F10}, Case{KEY_F(11), Key::Ext(133)},
        Case{KEY_F(12), Key::Ext(134)}, Case{KEY_F(13), Key::Ext(84)},
        Case{KEY_F(22), Key::Ext(93)}, Case{KEY_F(25), keys::CtrlF1}, Case{KEY_F(28), keys::CtrlF4},
        Case{KEY_F(29), keys::CtrlF5}, Case{KEY_F(34), keys::CtrlF10},
        Case{KEY_F(49), Key::Ext(104)}, Case{KEY_F(58), Key::Ext(113)}, Case{KEY_HOME, keys::Home},
        Case{KEY_FIND, keys::Home}, Case{KEY_END, keys::End}, Case{KEY_SELECT, keys::End},
        Case{KEY_UP, keys::Up}, Case{KEY_DOWN, keys::Down}, Case{KEY_LEFT, keys::Left},
        Case{KEY_RIGHT, keys::Right}, Case{KEY_PPAGE, keys::PgUp}, Case{KEY_NPAGE, keys::PgDn},
        Case{KEY_IC, keys::Ins}, Case{KEY_DC, keys::Del}, Case{KEY_ENTER, keys::Enter},
        Case{KEY_BACKSPACE, keys::Backspace},
        // no DOS key: F23/F24, Ctrl+Shift F-keys, the mouse, unknown codes
        Case{KEY_F(23), std::nullopt}, Case{KEY_F(37), std::nullopt}, Case{KEY_MOUSE, std::nullopt},
        Case{KEY_MAX + 77, std::nullopt}}) {
    EXPECT_EQ(decoder.FromKeyCode(c.code), c.key) << "code " << c.code;
  }
}

TEST(TerminalKeyDecoder, CharactersMapToDosKeys) {
  struct Case {
    char32_t ch;
    std::optional<Key> key;
  };
  TerminalKeyDecoder decoder;
  for (const Case& c :
       {Case{0x7F, keys::Backspace}, Case{0x08, keys::CtrlBackspace}, Case{'\r', keys::Enter},
        Case{27, keys::Esc}, Case{'\t', keys::Tab}, Case{1, Key::Char(1)}, Case{26, Key::Char(26)},
        Case{'a', Key::Char('a')}, Case{' ', keys::Space}, Case{'~', Key::Char('~')},
        Case{U'\u00E9', Key::Char(130)},  // é
        Case{U'\u2500', Key::Char(196)},  // ─
        Case{U'\u25A0', Key::Char(254)},  // ■
        Case{U'\u20AC', std::nullopt},    // € has no CP437 glyph
        Case{U'\u2191', std::nullopt},    // ↑ is the glyph of 24, which would be Ctrl+X
        Case{U'\u2302', std::nullopt},    // ⌂ is the glyph of 127, Ctrl+Backspace
        Case{0, std::nullopt}}) {
    EXPECT_EQ(decoder.FromCharacter(c.ch), c.key) << "U+" << std::hex << int(c.ch);
  }
}

TEST(TerminalKeyDecoder, CtrlHIsBackspaceWhereTheBackspaceKeySendsIt) {
  // The flag changes the meaning of 0x08 alone, which is Ctrl+Backspace without it; 0x7F is
  // Backspace either way.
  TerminalKeyDecoder decoder(true);
  EXPECT_EQ(decoder.FromCharacter(0x08), keys::Backspace);
  EXPECT_EQ(decoder.FromCharacter(0x7F), keys::Backspace);
}

TEST(TerminalKeyDecoder, LearnsTheSequencesATerminalLacks) {
  FakeKeyTable table;
  table.codes["\033[1;5P"] = KEY_F(25);  // as xterm's terminfo has it
  TerminalKeyDecoder decoder;
  decoder.Learn(table);
  for (const KeySequence& sequence : KnownKeySequences())
    EXPECT_EQ(DecodeSequence(decoder, table, std::string(sequence.bytes)), sequence.key)
        << sequence.bytes.substr(1);
  EXPECT_EQ(table.codes["\033[1;5P"], KEY_F(25));  // known ones are left alone
}

TEST(TerminalKeyDecoder, KeepsTheMeaningOfFixedCodes) {
  // A terminal that reads "\e[4~" as its Select key: still End, and the fixed code stays.
  FakeKeyTable table;
  // Learn meets codes here that already have a fixed meaning. Giving KEY_SELECT or KEY_F(1) a new
  // key for the sake of one sequence would change it for every other sequence with that code.
  table.codes["\033[4~"] = KEY_SELECT;
  table.codes["\033[11~"] = KEY_F(1);
  TerminalKeyDecoder decoder;
  decoder.Learn(table);
  EXPECT_EQ(decoder.FromKeyCode(KEY_SELECT), keys::End);
  EXPECT_EQ(decoder.FromKeyCode(KEY_F(1)), keys::F1);
}

TEST(TerminalKeyDecoder, SkipsSequencesTheTableCannotTake) {
  FakeKeyTable table;
  table.codes["\033[5^"] = -1;  // only the start of a longer known sequence
  table.refused.insert("\033[6^");
  TerminalKeyDecoder decoder;
  decoder.Learn(table);
  EXPECT_EQ(table.codes["\033[5^"], -1);
  // Uses count because operator[] would add the missing entry. The check after it shows that one
  // refused sequence does not keep Learn from the others.
  EXPECT_EQ(table.codes.count("\033[6^"), 0u);
  EXPECT_EQ(DecodeSequence(decoder, table, "\033[6;5~"), keys::CtrlPgDn);
}

TEST(TerminalKeyDecoder, ExtendedCapsAreLookedUpByName) {
  // An entry whose Ctrl+PgUp is not the xterm sequence: its code comes from the cap.
  FakeKeyTable table;
  // Two lookups lead to the key: the cap name gives the bytes, the bytes give 600, and Learn ties
  // 600 to Ctrl+PgUp. The bytes of kEND5 have no code, and Learn does not define one for them.
  table.extended["kPRV5"] = "\033[5@";
  table.codes["\033[5@"] = 600;
  table.extended["kEND5"] = "\033[8@";  // a cap whose sequence curses does not know
  TerminalKeyDecoder decoder;
  decoder.Learn(table);
  EXPECT_EQ(decoder.FromKeyCode(600), keys::CtrlPgUp);
  EXPECT_EQ(table.codes.count("\033[8@"), 0u);
}

// Input scripted as it would come from curses; a null entry means "nothing yet" and ends a
// read without waiting.
class ScriptedInput {
 public:
  explicit ScriptedInput(std::vector<std::optional<TerminalInput>> script)
      : script_(std::move(script)) {}
  // Ignores whether the caller would wait. A null entry is used up like the others, so the next
  // call goes on behind it; after the end of the script each call gives nothing.
  std::optional<TerminalInput> operator()(bool) {
    if (next_ >= script_.size()) return std::nullopt;
    return script_[next_++];
  }

 private:
  std::vector<std::optional<TerminalInput>> script_;
  size_t next_ = 0;
};

constexpr TerminalInput Ch(uint32_t ch) { return {false, ch}; }
constexpr TerminalInput Code(int code) { return {true, static_cast<uint32_t>(code)}; }

// Stops at the first Next without an event. Input that gives no key must therefore be passed over
// inside Next, or the events after it would be missing from the result.
std::vector<KeyEvent> ReadAll(std::vector<std::optional<TerminalInput>> script) {
  TerminalKeyDecoder decoder;
  TerminalKeyReader reader(decoder, ScriptedInput(std::move(script)));
  std::vector<KeyEvent> events;
  while (auto event = reader.Next(false)) events.push_back(*event);
  return events;
}

KeyEvent K(Key key) { return {false, key}; }

TEST(TerminalKeyReader, ResolvesEscapeByWhatFollows) {
  struct Case {
    const char* what;
    std::vector<std::optional<TerminalInput>> input;
    std::vector<KeyEvent> keys;
  };
  const KeyEvent esc = K(keys::Esc);
  const KeyEvent x = K(Key::Char('x'));
  // After ESC, only '[' or 'O' opens a sequence; anything else leaves ESC a key and is read next
  // as itself. An unknown sequence is dropped up to its final byte, such as '~' or 'q', so that
  // its digits do not arrive as typed text. A pause or a key code also ends it, and the key code
  // still counts.
  for (const Case& c : std::vector<Case>{
           {"ESC alone", {Ch(27)}, {esc}},
           {"ESC then a key", {Ch(27), Ch('x')}, {esc, x}},
           {"ESC twice", {Ch(27), Ch(27)}, {esc, esc}},
           {"ESC then a function key", {Ch(27), Code(KEY_F(1))}, {esc, K(keys::F1)}},
           {"unknown CSI sequence", {Ch(27), Ch('['), Ch('9'), Ch('9'), Ch('~'), Ch('x')}, {x}},
           {"unknown SS3 sequence", {Ch(27), Ch('O'), Ch('Z'), Ch('x')}, {x}},
           {"unknown sequence with intermediates",
            {Ch(27), Ch('['), Ch('1'), Ch(';'), Ch('9'), Ch(' '), Ch('q'), Ch('x')},
            {x}},
           {"cut-off sequence", {Ch(27), Ch('['), Ch('1'), std::nullopt, Ch('x')}, {x}},
           {"key code inside a sequence", {Ch(27), Ch('['), Code(KEY_UP)}, {K(keys::Up)}},
       }) {
    EXPECT_EQ(ReadAll(c.input), c.keys) << c.what;
  }
}

TEST(TerminalKeyReader, SkipsUndecodableInputAndReportsResizes) {
  // The euro sign and the mouse code vanish without an event, while the resize comes through as an
  // event with its first field set and no key.
  std::vector<KeyEvent> events =
      ReadAll({Ch(U'\u20AC'), Code(KEY_MOUSE), Code(KEY_RESIZE), Ch('a')});
  EXPECT_EQ(events, (std::vector<KeyEvent>{{true, {}}, K(Key::Char('a'))}));
}

TEST(TerminalKeyReader, AnEndlessSequenceIsNotSwallowedWhole) {
  std::vector<std::optional<TerminalInput>> input = {Ch(27), Ch('[')};
  // A '1' is a parameter and never ends the sequence, so the reader has to give up at some length
  // and deliver the remaining digits as keys. The test leaves that length open: fewer than 100
  // events, but at least one.
  for (int i = 0; i < 100; ++i) input.push_back(Ch('1'));
  std::vector<KeyEvent> events = ReadAll(input);
  ASSERT_FALSE(events.empty());
  EXPECT_LT(events.size(), 100u);
  EXPECT_EQ(events.back(), K(Key::Char('1')));
}

TEST(TerminalKeyReader, DiscardForgetsWhatFollowedAnEscape) {
  TerminalKeyDecoder decoder;
  TerminalKeyReader reader(decoder, ScriptedInput({Ch(27), Ch('x')}));
  EXPECT_EQ(reader.Next(false), K(keys::Esc));
  // To resolve the ESC the reader has already taken 'x' from the script and holds it. The script
  // is now used up, so without Discard the next call would still return 'x'.
  reader.Discard();
  EXPECT_EQ(reader.Next(false), std::nullopt);
}

}  // namespace
}  // namespace tolvar
