/*
 * Runs command lines in real child processes and checks what the child received, which status came
 * back and which file a program name resolves to. The fixture keeps programs in one scratch
 * directory, which is the whole PATH, and evidence in another: a script made from kRecorder writes
 * its arguments there and Recorded reads them back. Tests that change the environment build a new
 * Shell afterwards.
 */
#include "platform/shell.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/fake_programs.h"

namespace tolvar {
namespace {

using testing::ReadFile;
using testing::ScratchDirectory;
using testing::WriteFile;
using testing::WriteScript;

// Writes each argument it gets to $RECORD_DIR/arg.N, byte for byte, and the count to
// $RECORD_DIR/count.
constexpr const char* kRecorder = R"(n=0
for a in "$@"; do n=$((n+1)); printf '%s' "$a" > "$RECORD_DIR/arg.$n"; done
printf '%s' "$n" > "$RECORD_DIR/count")";

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    // Programs of the host are out of reach by name, so command lines in these tests must keep to
    // shell builtins such as printf, pwd and kill, or to scripts written into bin.
    env.Set("PATH", bin.Root());
    env.Set("RECORD_DIR", record.Root());
  }

  std::string BinPath(const std::string& name) const { return bin.Path(name); }
  // Needs an earlier run of a kRecorder script in the same test. One file per argument keeps empty
  // arguments and embedded newlines apart, and the count keeps files left by a longer earlier run
  // from being read.
  std::vector<std::string> Recorded() const {
    std::vector<std::string> args;
    int count = std::stoi(ReadFile(record.Path("count")));
    for (int i = 1; i <= count; ++i)
      args.push_back(ReadFile(record.Path("arg." + std::to_string(i))));
    return args;
  }

  ScratchDirectory bin;
  ScratchDirectory record;
  Environment env;
};

TEST(QuoteForShell, WrapsInSingleQuotes) {
  EXPECT_EQ(QuoteForShell(""), "''");
  EXPECT_EQ(QuoteForShell("TOL-TEMP.$$$"), "'TOL-TEMP.$$$'");
  // Nothing can be escaped inside single quotes, so the quoting closes, adds a backslashed quote
  // and opens again.
  EXPECT_EQ(QuoteForShell("it's"), "'it'\\''s'");
}

TEST_F(ShellTest, HostileArgumentsArriveAsWrittenAndNothingRuns) {
  WriteScript(BinPath("record"), kRecorder);
  // The path goes into the arguments that contain commands, so any of them that the shell carried
  // out would leave a witness file in the record directory.
  std::string d = record.Root();
  const std::vector<std::string> hostile = {"two words",
                                            "  blanks around  ",
                                            "it's",
                                            "'",
                                            "''",
                                            "say \"hi\"",
                                            "$HOME",
                                            "${PATH}",
                                            "a;b",
                                            "; : > " + d + "/pwned1",
                                            "`: > " + d + "/pwned2`",
                                            "$(: > " + d + "/pwned3)",
                                            "x'; : > " + d + "/pwned4; '",
                                            "line1\nline2",
                                            "TOL-TEMP.$$$",
                                            "",
                                            "back\\slash\\",
                                            "*",
                                            "?",
                                            "~",
                                            "-n",
                                            "--",
                                            "a|b&c",
                                            "<in >" + d + "/pwned5",
                                            "\t",
                                            "!event",
                                            "#comment",
                                            "caf\xE9",
                                            "\\'\"`$"};
  EXPECT_EQ(Shell(env).Run("record", hostile), 0);
  // Equality covers the number of arguments as well as their bytes: an empty one must not vanish,
  // "two words" must not split, and the lone \xE9, which is not valid UTF-8, must pass unchanged.
  EXPECT_EQ(Recorded(), hostile);
  for (const char* witness : {"pwned1", "pwned2", "pwned3", "pwned4", "pwned5"})
    EXPECT_FALSE(std::filesystem::exists(record.Path(witness))) << witness;
}

TEST_F(ShellTest, ArgumentsWithNulAreRefused) {
  WriteScript(BinPath("record"), kRecorder);
  // The length 9 is given because a plain literal would end at the NUL. An argument passed to a
  // program ends there too, so it could only arrive cut short; the run is refused before the
  // script starts.
  EXPECT_EQ(Shell(env).Run("record", {std::string("a\0; : > x", 9)}), -1);
  EXPECT_FALSE(std::filesystem::exists(record.Path("count")));
}

TEST_F(ShellTest, ExitStatusOfTheCommandLine) {
  struct Case {
    const char* command;
    int status;
  };
  // A command ended by a signal reports 128 plus its number, as shells do: SIGTERM, 15, gives 143.
  // An unknown program gives 127 and an empty line succeeds.
  for (const Case& c :
       {Case{"exit 0", 0}, Case{"exit 3", 3}, Case{"exit 255", 255}, Case{"true && false", 1},
        Case{"kill -TERM $$", 128 + SIGTERM}, Case{"kill -KILL $$", 128 + SIGKILL},
        Case{"tolvar-no-such-program", 127}, Case{"", 0}})
    EXPECT_EQ(Shell(env).Run(c.command), c.status) << c.command;
}

TEST_F(ShellTest, FirstWordFoundWhateverItsCase) {
  WriteScript(BinPath("hook-in"), std::string(kRecorder) + "\nexit 6");
  // Words in the line come before those in the list. The shell splits the former, while "sec ond"
  // stays one argument. Status 6 shows that the lower-case script was the one that ran.
  EXPECT_EQ(Shell(env).Run("HOOK-IN first", {"sec ond"}), 6);
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"first", "sec ond"}));
  EXPECT_EQ(Shell(env).Run("  Hook-In"), 6);
}

// A decoder runs in the directory its output is expected in.
TEST_F(ShellTest, RunsInTheWorkingDirectoryGiven) {
  ScratchDirectory work;
  EXPECT_EQ(Shell(env).Run("pwd > here", {}, work.Root()), 0);
  // The path is made canonical because pwd may print it with links resolved.
  EXPECT_EQ(ReadFile(work.Path("here")), std::filesystem::canonical(work.Root()).string() + "\n");
  // A missing directory fails the run; the command is not run somewhere else instead.
  EXPECT_EQ(Shell(env).Run("exit 0", {}, work.Path("missing")), -1);
}

TEST_F(ShellTest, ClsClearsTheScreen) {
  // No script named cls exists in bin, so Shell has to supply it, and in a form that redirection
  // and && still work on. The bytes expected move the cursor home and erase the display.
  EXPECT_EQ(Shell(env).Run("cls > " + (record.Path("screen"))), 0);
  EXPECT_EQ(ReadFile(record.Path("screen")), "\033[H\033[2J");
  EXPECT_EQ(Shell(env).Run("CLS > /dev/null && exit 4"), 4);
}

TEST_F(ShellTest, ComspecRunsTheLine) {
  WriteScript(BinPath("interp"), std::string(kRecorder) + "\nexec /bin/sh \"$@\"");
  env.Set("COMSPEC", BinPath("interp"));
  EXPECT_EQ(Shell(env).Run("exit 5", {"x y"}), 5);
  // The interpreter gets the line as a single argument after -c, with the extra arguments already
  // quoted into it.
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"-c", "exit 5 'x y'"}));
  env.Set("COMSPEC", "INTERP");  // a bare name is looked up on PATH
  EXPECT_EQ(Shell(env).Run("exit 9"), 9);
}

TEST_F(ShellTest, MissingInterpreterIsNotAMissingProgram) {
  WriteFile(BinPath("plain"), "exit 0\n");  // not executable
  // The four cases are an absent path, a file without execute permission, a bare name not on PATH
  // and a directory. Each gives -1, since no interpreter started; 127 comes from an interpreter
  // that ran and did not find the program.
  for (std::string comspec :
       {BinPath("none"), BinPath("plain"), std::string("nointerp"), bin.Root()}) {
    env.Set("COMSPEC", comspec);
    EXPECT_EQ(Shell(env).Run("exit 0"), -1) << comspec;
  }
  env.Unset("COMSPEC");
  EXPECT_EQ(Shell(env).Run("no-such-program"), 127);
}

TEST_F(ShellTest, InteractiveShellFromShellVariable) {
  WriteScript(BinPath("mysh"), std::string(kRecorder) + "\nexit 4");
  env.Set("SHELL", BinPath("mysh"));
  EXPECT_EQ(Shell(env).RunInteractive(), 4);
  // An empty record means the script ran and counted 0 arguments: the interactive shell is started
  // without any.
  EXPECT_TRUE(Recorded().empty());
  env.Set("SHELL", BinPath("missing"));
  EXPECT_EQ(Shell(env).RunInteractive(), -1);
}

// Passing a null new action makes sigaction report without changing anything. Only the handler is
// compared, not the mask or flags.
bool SameDisposition(int signal, const struct sigaction& before) {
  struct sigaction now {};
  sigaction(signal, nullptr, &now);
  return now.sa_handler == before.sa_handler;
}

TEST_F(ShellTest, InterruptsReachTheChildButNotTheProgram) {
  struct sigaction interruptBefore {
  }, quitBefore{};
  sigaction(SIGINT, nullptr, &interruptBefore);
  sigaction(SIGQUIT, nullptr, &quitBefore);
  // $PPID is the test program here. Under the default action either signal would end it, so
  // getting 7 back shows that it ignores both while it waits.
  EXPECT_EQ(Shell(env).Run("kill -INT $PPID; kill -QUIT $PPID; exit 7"), 7);
  // Ignored signals stay ignored across exec, so the child must have its handling put back, or
  // this kill would do nothing and the status would not be 130.
  EXPECT_EQ(Shell(env).Run("kill -INT $$"), 128 + SIGINT);
  // The ignoring must end with the run, or the program would stay deaf to later interrupts.
  EXPECT_TRUE(SameDisposition(SIGINT, interruptBefore));
  EXPECT_TRUE(SameDisposition(SIGQUIT, quitBefore));
}

class FindOnPathTest : public ShellTest {};

TEST_F(FindOnPathTest, MatchesLetterCaseOnlyWhenNeeded) {
  WriteScript(BinPath("hook-in"), "");
  // HOOK2 and hook2 must exist side by side, so this test needs a file system that tells case
  // apart.
  WriteScript(BinPath("HOOK2"), "");
  WriteScript(BinPath("hook2"), "");
  WriteScript(BinPath("Hook3"), "");
  WriteScript(BinPath("hOOK3"), "");
  Shell shell(env);
  EXPECT_EQ(shell.FindOnPath("HOOK-IN"), BinPath("hook-in"));
  // An exact match wins even though HOOK2 sorts before it; byte order decides only when no name
  // matches exactly, as for Hook2 below.
  EXPECT_EQ(shell.FindOnPath("hook2"), BinPath("hook2"));
  EXPECT_EQ(shell.FindOnPath("Hook2"), BinPath("HOOK2"));  // first in byte order
  EXPECT_EQ(shell.FindOnPath("HOOK3"), BinPath("Hook3"));
  EXPECT_EQ(shell.FindOnPath("uxdecode"), std::nullopt);
  EXPECT_EQ(shell.FindOnPath(""), std::nullopt);
}

TEST_F(FindOnPathTest, ACommandIsFoundByItsFirstWord) {
  WriteScript(BinPath("vim"), "");
  Shell shell(env);
  // Options after the first word play no part in the lookup. The next two are found without any
  // file in bin.
  EXPECT_TRUE(shell.Finds("  VIM -u NONE"));
  EXPECT_TRUE(shell.Finds("cls"));
  EXPECT_TRUE(shell.Finds(""));  // the interactive shell
  EXPECT_FALSE(shell.Finds("HOOK2"));
  EXPECT_FALSE(shell.Finds("HTMSTRIP  a b"));
  EXPECT_EQ(FirstWord("  HTMSTRIP  a b"), "HTMSTRIP");
}

TEST_F(FindOnPathTest, SkipsWhatCannotRunAndKeepsPathOrder) {
  ScratchDirectory second;
  // A directory usually has execute permission too, so permission alone would not rule it out. The
  // search must pass over it, and over the plain htmstrip, and go on to the second directory.
  std::filesystem::create_directory(bin.Path("edit"));
  WriteFile(BinPath("htmstrip"), "");  // not executable
  WriteScript(second.Path("HTMSTRIP"), "");
  WriteScript(second.Path("edit"), "");
  WriteScript(second.Path("b64dcode"), "");
  WriteScript(BinPath("B64DCODE"), "");
  env.Set("PATH", bin.Root() + ":" + second.Root());
  Shell shell(env);
  EXPECT_EQ(shell.FindOnPath("htmstrip"), second.Path("HTMSTRIP"));
  EXPECT_EQ(shell.FindOnPath("edit"), second.Path("edit"));
  // Directory order outranks letter case: the capitals in the first directory win over the exact
  // spelling in the second.
  EXPECT_EQ(shell.FindOnPath("b64dcode"), BinPath("B64DCODE"));
  env.Unset("PATH");
  // Without PATH there is no built-in list of directories to fall back on.
  EXPECT_EQ(Shell(env).FindOnPath("b64dcode"), std::nullopt);
}

TEST_F(FindOnPathTest, NameWithSlashIsAPath) {
  WriteScript(BinPath("GetHook2"), "");
  Shell shell(env);
  EXPECT_EQ(shell.FindOnPath(BinPath("GetHook2")), BinPath("GetHook2"));
  EXPECT_EQ(shell.FindOnPath(BinPath("gethook2")), BinPath("GetHook2"));
  EXPECT_EQ(shell.FindOnPath(BinPath("")), std::nullopt);
  // bin is on PATH and holds GetHook2, yet this fails: a name with a slash is looked for only in
  // the directory it gives, where letter case may still differ.
  EXPECT_EQ(shell.FindOnPath(record.Path("GetHook2")), std::nullopt);
}

TEST_F(FindOnPathTest, EmptyEntryIsTheCurrentDirectory) {
  WriteScript(record.Path("quotprnt"), "");
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(record.Root());
  // The two colons enclose the empty entry, which yields a name starting with "./".
  env.Set("PATH", bin.Root() + "::/nonexistent");
  std::optional<std::string> found = Shell(env).FindOnPath("QUOTPRNT");
  // The current directory belongs to the whole process, so it is put back before the check.
  std::filesystem::current_path(before);
  EXPECT_EQ(found, "./quotprnt");
}

}  // namespace
}  // namespace tolvar
