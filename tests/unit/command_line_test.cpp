/*
 * Checks the two steps from host arguments to program settings. CommandTokens turns arguments into
 * DOS style tokens, with host paths mapped to drive C:, and ParseCommandLine applies such tokens
 * to the program's State. The parser tests feed tokens directly and compare State fields, while
 * the token tests need real files on the scratch drive, because the result can depend on what
 * exists there. Each parsed case starts from a new fixture, so no setting carries over.
 */
#include "start/command_line.h"

#include <gtest/gtest.h>

#include "platform/host_arguments.h"
#include "support/program_fixture.h"

namespace tolvar {
namespace {

using testing::ProgramFixture;

// Returns a copy of the state. The fixture stays with the caller, who can queue keys before the
// call and look at the console after it.
State Parsed(const std::vector<std::string>& tokens, ProgramFixture& f) {
  ParseCommandLine(*f.program, tokens);
  return f.program->state;
}

// Switches and what they set a field of State to.
template <typename T>
struct SwitchCase {
  std::vector<std::string> tokens;
  // A pointer to a member names the field to compare, so one table can cover many settings as long
  // as they share a type.
  T State::*field;
  T value;
};

template <typename T>
void ExpectSwitches(const std::vector<SwitchCase<T>>& cases) {
  for (const SwitchCase<T>& c : cases) {
    // A fixture for each row matters because some switches toggle: "/i" given twice turns the
    // setting off again.
    ProgramFixture f;
    EXPECT_EQ(Parsed(c.tokens, f).*c.field, c.value) << c.tokens[0];
  }
}

TEST(CommandLine, SwitchesSetTheirSettings) {
  // Numbers out of range are limited, not refused. The width stays within 20 to 80, so 100 gives
  // 80 and 5 gives 20. The reply length is limited the same way and then reduced by 2: 72 gives
  // 70, 100 gives 78 and 1 gives 18.
  ExpectSwitches<int>({
      {{"/i"}, &State::InvertVideo, 1},
      {{"/i", "/I"}, &State::InvertVideo, 0},
      {{"/w-100"}, &State::DisplayWidth, 80},
      {{"/w-5"}, &State::DisplayWidth, 20},
      {{"/w-60"}, &State::DisplayWidth, 60},
      {{"/wXY"}, &State::DisplayWidth, 80},
      {{"/l-72"}, &State::ReplyLineLength, 70},
      {{"/l-100"}, &State::ReplyLineLength, 78},
      {{"/l-x"}, &State::ReplyLineLength, 68},  // no number: the default, limited, less 2
      {{"/l-1"}, &State::ReplyLineLength, 18},
      {{"/v-20"}, &State::ScreenRows, 20},
      {{"/v43"}, &State::ScreenRows, 10},  // "4" is the separator: 3 rows, raised to 10
      {{"/v"}, &State::ScreenRows, 25},
      // A type switch sets its own flag and clears the others.
      {{"/m"}, &State::TypeFuzzy, 1},
      {{"/m", "/n"}, &State::TypeNewsMail, 1},
      {{"/h"}, &State::TypeNewsMail, 0},
      // The other flags.
      {{"/t"}, &State::NetmailNames, 1},
      {{"/z"}, &State::PurgeCtrlZ, 1},
      {{"/q"}, &State::AddressBrackets, 1},
      {{"/?"}, &State::ShowInfoAtStart, 1},
      {{"?"}, &State::ShowInfoAtStart, 1},
      {{"?", "/n"}, &State::ShowInfoAtStart, 1},
      {{"/unknown"}, &State::ShowInfoAtStart, 0},
  });
  // These fields are enumerations, not int, so each needs a table of its own type.
  ExpectSwitches<TypeHtml>({{{"/h"}, &State::TypeHtml, TypeHtml::Text}});
  ExpectSwitches<JumpMode>({{{"/x"}, &State::JumpMode, JumpMode::ListFirst}});
}

TEST(CommandLine, TheCharsetSwitchChoosesHowItemsAreRead) {
  struct Case {
    std::vector<std::string> tokens;
    CharsetChoice choice;
    // The charset name expected for undeclared text; rows that leave it out expect it to be empty.
    const char* undeclared = "";
  };
  // The last usable switch wins. An unknown name changes nothing, so "/c-l" stays in force after
  // "/c-klingon". A charset outside the built-in choices sets the choice back to automatic and is
  // kept by name, and a later built-in choice clears that name again, as "/c-koi8-r" followed by
  // "/c-cp437" shows.
  for (const Case& c :
       std::vector<Case>{{{"/c-utf-8"}, CharsetChoice::kUtf8},
                         {{"/C-LATIN-1"}, CharsetChoice::kLatin1},
                         {{"/c-437"}, CharsetChoice::kCp437},
                         {{"/c-u", "/c-auto"}, CharsetChoice::kAuto},
                         {{"/c-l", "/c-klingon"}, CharsetChoice::kLatin1},
                         {{"/c"}, CharsetChoice::kAuto},
                         {{"/c-u", "/c-iso-8859-2"}, CharsetChoice::kAuto, "iso-8859-2"},
                         {{"/c-koi8-r", "/c-cp437"}, CharsetChoice::kCp437}}) {
    ProgramFixture f;
    const State parsed = Parsed(c.tokens, f);
    EXPECT_EQ(parsed.DisplayCharset, c.choice) << c.tokens.front();
    EXPECT_EQ(parsed.UndeclaredCharset, c.undeclared) << c.tokens.front();
  }
}

TEST(CommandLine, PrinterSwitchTakesPorts2To4) {
  // A number out of range and a missing number both leave the first port, whose name is the one
  // here with a colon.
  for (auto [token, port] : std::vector<std::pair<std::string, std::string>>{
           {"/p-2", "LPT2"}, {"/p-4", "LPT4"}, {"/p-5", "LPT1:"}, {"/p", "LPT1:"}}) {
    ProgramFixture f;
    EXPECT_EQ(Parsed({token}, f).PrinterPort, port) << token;
  }
}

// A token that is no switch is taken as the source, and the switches after it still count.
TEST(CommandLine, ASourceNameIsReadDirectly) {
  ProgramFixture f;
  State s = Parsed({"C:\\MAIL\\INBOX.TXT", "/x"}, f);
  EXPECT_EQ(s.SourceFile, "C:\\MAIL\\INBOX.TXT");
  EXPECT_EQ(s.DirectSource, 1);
  EXPECT_EQ(s.JumpMode, JumpMode::ListFirst);
  EXPECT_EQ(s.ExitRequest, 0);
}

TEST(CommandLine, TwoSourceNamesAreRefused) {
  ProgramFixture f;
  // The key is queued before parsing, so that a wait for a key during the refusal finds one.
  f.console.Type("x");
  State s = Parsed({"A.TXT", "B.TXT"}, f);
  EXPECT_EQ(s.ExitRequest, 1);
  // The second name does not replace the first, although the program is told to exit.
  EXPECT_EQ(s.SourceFile, "A.TXT");
  EXPECT_EQ(f.console.Bells(), (std::vector<Bell>{{400, 2}}));
}

TEST(CommandLine, SeriesSwitchNamesTheSeries) {
  struct Case {
    const char* token;
    SeriesMode mode;
    const char* source;
  };
  // The letter after "s" picks which part of the name becomes a wildcard: BOX.1 becomes BOX.* for
  // "r", and X.OUT becomes *.OUT for "e". The unknown letter "q" still marks a series and records
  // the directory, but leaves the mode and the source unset.
  for (const Case& c : {Case{"/sr-C:\\MAIL\\BOX.1", SeriesMode::SameRoot, "C:\\MAIL\\BOX.*"},
                        Case{"/se-C:\\MAIL\\X.OUT", SeriesMode::SameExtension, "C:\\MAIL\\*.OUT"},
                        Case{"/s*-C:\\MAIL\\X.OUT", SeriesMode::AllFiles, "C:\\MAIL\\*.*"},
                        Case{"/sq-C:\\MAIL\\X.OUT", SeriesMode::None, ""}}) {
    ProgramFixture f;
    State s = Parsed({c.token}, f);
    EXPECT_EQ(s.SeriesActive, 1) << c.token;
    EXPECT_EQ(s.TypeSeries, 1) << c.token;
    EXPECT_EQ(s.SeriesMode, c.mode) << c.token;
    EXPECT_EQ(s.SourceFile, c.source) << c.token;
    EXPECT_EQ(s.SeriesDir, "C:\\MAIL\\") << c.token;
  }
}

TEST(CommandTokens, HostArgumentsBecomeDosTokens) {
  // The current directory is C:\work, so relative names resolve below it and "../mail" leads to
  // C:\mail.
  ProgramFixture f(25, "work");
  f.tree.WriteFile("work/inbox.txt", "x");
  f.tree.WriteFile("work/my file; $x.txt", "x");
  f.tree.WriteFile("work/x\\..\\..\\victim.txt", "x");  // names itself, not C:\victim.txt
  f.tree.MakeDirectory("mail");
  const std::string root = f.tree.Root();
  struct Case {
    std::string arg;
    std::string token;
  };
  // A leading dash becomes a slash, and a path inside a series switch is mapped as well. An
  // absolute host path is mapped even if nothing exists there, as "/var/none" shows, but a bare
  // name that matches no file, such as INBOX.T_X, passes unchanged.
  for (const Case& c : std::vector<Case>{
           {"-x", "/x"},
           {"--help", "/?"},
           {"/v-43", "/v-43"},
           {"-w-60", "/w-60"},
           {"inbox.txt", "C:\\work\\inbox.txt"},
           {"my file; $x.txt", "C:\\work\\my file; $x.txt"},
           {"../mail", "C:\\mail"},
           {"x\\..\\..\\victim.txt", "C:\\work\\" + DosComponent("x\\..\\..\\victim.txt")},
           {root + "/mail/", "C:\\mail"},
           {root + "/var/none", "C:\\var\\none"},
           {"INBOX.T_X", "INBOX.T_X"},
           {"C:\\MAIL\\X", "C:\\MAIL\\X"},
           {"-sr-" + root + "/mail/box.1", "/sr-C:\\mail\\box.1"},
           {"?", "?"},
       }) {
    EXPECT_EQ(CommandTokens({c.arg}, *f.files, f.env), std::vector<std::string>{c.token}) << c.arg;
  }
  // An empty argument gives no token at all, not an empty one that could pass for a source name.
  EXPECT_TRUE(CommandTokens({""}, *f.files, f.env).empty());
}

// Host paths also begin with a slash, so the text after it must decide between switch and path.
TEST(CommandTokens, OnlyRealSwitchesAreSwitches) {
  for (const char* text :
       {"i", "?", "v-43", "v43", "v", "w-20", "p-2", "sr-X", "s*-X", "l-70", "c-utf-8", "c-l"})
    EXPECT_TRUE(IsSwitchText(text)) << text;
  // Most of these begin with a switch letter: "home" must not be read as "/h", nor "srv/x" as a
  // series switch.
  for (const char* text : {"var/mail", "home", "proc/x", "srv/x", "ii", "", "width", "cdrom"})
    EXPECT_FALSE(IsSwitchText(text)) << text;
}

}  // namespace
}  // namespace tolvar
