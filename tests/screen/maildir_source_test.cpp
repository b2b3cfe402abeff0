// A Maildir chosen as a source, the three ways there are: ENTER on its entry in the browser,
// its name typed at the source prompt, and its name on the command line. It is read at once,
// without the format menu; typed with a trailing backslash it is browsed as a directory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "start/startup.h"
#include "support/maildir_box.h"
#include "support/program_fixture.h"
#include "support/rewrite_box.h"

namespace tolvar {
namespace {

class MaildirSource : public ::testing::Test {
 protected:
  // The program started afresh, on a directory C:\work\ that holds the Maildir and a file.
  void Start(const std::vector<std::string>& tokens, const std::string& keys) {
    run = std::make_unique<testing::ProgramFixture>(25, "work");
    testing::WriteMaildir(f().tree, "work/Mail");
    f().tree.WriteFile("work/NEWS.TXT", "x\r\n");
    f().console.Type(keys);
    EXPECT_THROW(RunTolvar(*f().program, tokens, ""), KeyScriptEnded);
  }
  testing::ProgramFixture& f() const { return *run; }
  // The viewer's status line on the first message.
  static std::string FirstMessage() {
    return " File# 1  of 5  Type: Maildir  File: C:\\work\\Mail\\cur\\1700000100.M1";
  }
  std::string Status() const { return f().Text(25, 1, static_cast<int>(FirstMessage().size())); }
  State& s() { return f().program->state; }
  std::unique_ptr<testing::ProgramFixture> run;
};

TEST_F(MaildirSource, EnterOnItsEntryInTheBrowserReadsIt) {
  Start({}, "<Enter>");
  ASSERT_EQ(f().Line(3), " Directory: C:\\work\\");
  // The entries: ".", "..", the Maildir, then the file.
  Start({}, "<Enter><Down><Down><Enter>");
  EXPECT_EQ(Status(), FirstMessage());
  EXPECT_EQ(s().SeriesCount, 5);
  // Left, the browser shows where it lies, and the next file is read with the type the user had.
  Start({}, "<Enter><Down><Down><Enter><Esc>");
  EXPECT_EQ(f().Line(3), " Directory: C:\\work\\");
  EXPECT_EQ(s().TypeNewsMail, 1);
  EXPECT_EQ(s().Maildir, "");
}

TEST_F(MaildirSource, ItsNameTypedAtThePromptReadsItAndWithABackslashBrowsesIt) {
  Start({}, "xC:\\work\\Mail<Enter>");
  EXPECT_EQ(Status(), FirstMessage());
  Start({}, "xC:\\work\\Mail\\<Enter>");
  EXPECT_EQ(f().Line(3), " Directory: C:\\work\\Mail\\");
}

TEST_F(MaildirSource, ItsNameOnTheCommandLineReadsIt) {
  Start({"C:\\work\\Mail"}, "");
  EXPECT_EQ(Status(), FirstMessage());
}

// A message file opened inside cur/ is read, but nothing is written there: no index for a
// file of several items, and no rewrite of cur/ as a file series (which would merge every
// message into one new file there), nor a join into a file there.
TEST_F(MaildirSource, NothingIsWrittenIntoItsFoldersWhenTheirFilesAreReadAsFiles) {
  const std::string twoMails = "work/Mail/cur/1700000700.M700P4242.mail.example.org:2,S";
  const std::string named = "C:\\work\\Mail\\cur\\1700000700.M700P4242.mail.example.org:2,S";
  auto prepare = [&](testing::ProgramFixture& g) {
    g.tree.WriteFile(twoMails, testing::NewsMail(1) + testing::NewsMail(2));
  };
  run = std::make_unique<testing::ProgramFixture>(25, "work");
  testing::WriteMaildir(f().tree, "work/Mail");
  prepare(f());
  const auto before = testing::FilesBelow(f().tree, "work/Mail");
  f().console.Type("<Enter><Esc>");
  EXPECT_THROW(RunTolvar(*f().program, {named}, ""), KeyScriptEnded);
  EXPECT_EQ(testing::FilesBelow(f().tree, "work/Mail"), before);

  // Read as a series of all of cur/'s files, F5 is refused and every file stays.
  f().console.Type(" xx<Enter>*<Del><F6><F5>y");
  EXPECT_THROW(RunTolvar(*f().program, {named}, ""), KeyScriptEnded);
  EXPECT_EQ(f().Line(25),
            " Files of a Maildir's folder are not rewritten: read the Maildir  [any key]");
  EXPECT_EQ(testing::FilesBelow(f().tree, "work/Mail"), before);
}

}  // namespace
}  // namespace tolvar
