/*
 * Turns key notation such as <C-F5> into Key values and back, with std::invalid_argument for a
 * name that can't be resolved, and checks the name and code text of single keys.
 */
#include "platform/key.h"

#include <gtest/gtest.h>

namespace tolvar {
namespace {

TEST(KeyNotation, ParsesNamedAndPlainKeys) {
  EXPECT_EQ(ParseKeys("<F6><Down>a<Enter>"),
            (std::vector<Key>{keys::F6, keys::Down, Key::Char('a'), keys::Enter}));
  EXPECT_EQ(ParseKeys("<C-F5><C-Backspace><C-c><lt>"),
            (std::vector<Key>{keys::CtrlF5, keys::CtrlBackspace, Key::Char(3), Key::Char('<')}));
  EXPECT_EQ(ParseKeys("<S-F1><A-F10><F11>"),
            (std::vector<Key>{Key::Ext(84), Key::Ext(113), Key::Ext(133)}));
}

TEST(KeyNotation, RejectsUnknownOrUnclosedNames) {
  EXPECT_THROW(ParseKeys("<Nope>"), std::invalid_argument);
  EXPECT_THROW(ParseKeys("<F6"), std::invalid_argument);
  // F11 is a known name, so this shows that the whole name has to match.
  EXPECT_THROW(ParseKeys("<F11x>"), std::invalid_argument);
}

TEST(KeyNotation, FormatsWhatItParses) {
  // A bare < would open a name, so it is written <lt>, while > stands for itself.
  for (std::string text : {"<F1><C-F10><PgDn><C-PgUp>x<Space>y", "<Tab><Backspace><C-z><lt>>"})
    EXPECT_EQ(FormatKeys(ParseKeys(text)), text);
}

TEST(KeyNames, NameAndCodeAsTheKeyCheckShowsThem) {
  struct Case {
    Key key;
    const char* name;
    const char* code;
  };
  // An extended key's code is shown after NUL, a character's alone; with no name of its own,
  // Ext(200) becomes "Key 200".
  for (const Case& c :
       {Case{keys::CtrlF5, "Ctrl+F5", "NUL 98"}, Case{keys::CtrlBackspace, "Ctrl+Backspace", "127"},
        Case{keys::F1, "F1", "NUL 59"}, Case{keys::CtrlPgUp, "Ctrl+PgUp", "NUL 132"},
        Case{Key::Char(1), "Ctrl+A", "1"}, Case{keys::Backspace, "Backspace", "8"},
        Case{Key::Char('q'), "q", "113"}, Case{Key::Ext(200), "Key 200", "NUL 200"}}) {
    EXPECT_EQ(KeyName(c.key), c.name);
    EXPECT_EQ(KeyCodeText(c.key), c.code);
  }
}

}  // namespace
}  // namespace tolvar
