// Long host names that shorten to the same name field (every message of a Maildir's cur/)
// are shown under numbered short names of their own in the browser, the pick list and the
// series' status line, and every command acts on the file behind the entry.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "listing/dir_listing.h"
#include "start/startup.h"
#include "support/browser_session.h"
#include "support/program_fixture.h"
#include "text/basic_text.h"
#include "viewtools/pick_list.h"

namespace tolvar {
namespace {

using testing::ProgramFixture;

constexpr const char* kCur = "C:\\MAIL\\CUR\\";

std::string Delivered(int time, std::string_view flags = "S") {
  return std::to_string(time) + ".M512345P12345Q1.mailhost.example.org:2," + std::string(flags);
}

// What the test writes into Mail/cur/, in the order the browser lists it, and the field each
// entry must show: the three messages shorten alike, and a file whose real name looks like
// a numbered one keeps its name, so that the second message passes over its number.
struct Listed {
  std::string name;
  const char* field;
};
const std::vector<Listed>& CurFiles() {
  static const std::vector<Listed> files = {
      {Delivered(1382298270), "138229~1.M5~"},
      {"138229~2.M5~", "138229~2.M5~"},
      {Delivered(1382298271), "138229~3.M5~"},
      {Delivered(1382298272, "RS"), "138229~4.M5~"},
      {"NOTE.TXT", "NOTE    .TXT"},
  };
  return files;
}
// The first listed file's row, below "." and "..".
constexpr int kFirstFileRow = 6;

// Each file is a mail that names its own file.
std::string MailOf(const std::string& name) {
  return "From: sender@example.org\nSubject: " + name + "\n\nbody of " + name + "\n";
}

void WriteCur(ProgramFixture& f) {
  for (const Listed& file : CurFiles())
    f.tree.WriteFile("Mail/cur/" + file.name, MailOf(file.name));
}

// The keys that take the browser's cursor from "." to the listed file `index`.
std::string ToFile(size_t index) { return testing::Repeat("<Down>", 2 + static_cast<int>(index)); }

// Every file the test wrote but `changed` is as it was written.
void ExpectTheOthersKept(const ProgramFixture& f, size_t changed, const std::string& what) {
  for (size_t i = 0; i < CurFiles().size(); ++i) {
    if (i == changed) continue;
    const std::string& name = CurFiles()[i].name;
    EXPECT_EQ(f.tree.ReadFile("Mail/cur/" + name), MailOf(name)) << what << ": " << name;
  }
}

class ShortNames : public testing::BrowserSession {
 protected:
  ShortNames() { WriteCur(f); }
};

TEST_F(ShortNames, EachMessageOfCurShowsANameOfItsOwn) {
  RunUntilIdle(std::string(kCur) + "*.*", ToFile(2) + "<Del>");
  for (size_t i = 0; i < CurFiles().size(); ++i)
    EXPECT_EQ(f.Text(kFirstFileRow + static_cast<int>(i), 1, 12), CurFiles()[i].field) << i;
  EXPECT_EQ(f.Line(25), " Delete: C:\\MAIL\\CUR\\138229~3.M5~ - confirm: [y]es !");
}

TEST_F(ShortNames, CommandsActOnTheFileBehindTheEntry) {
  struct Case {
    const char* command;
    size_t file;  // the listed file the command is given
    const char* keys;
    std::function<void(ProgramFixture&, const std::string& name)> check;
  };
  const Case cases[] = {
      {"delete", 2, "<Del>y<Esc>",
       [](ProgramFixture& g, const std::string& name) {
         EXPECT_FALSE(g.tree.Exists("Mail/cur/" + name));
       }},
      {"rename", 3, "<F7>KEEP.TXT<Enter><Esc>",
       [](ProgramFixture& g, const std::string& name) {
         EXPECT_EQ(g.tree.ReadFile("Mail/cur/KEEP.TXT"), MailOf(name));
         EXPECT_FALSE(g.tree.Exists("Mail/cur/" + name));
       }},
      {"copy", 2, "<F4> C:\\OUT\\<Enter><Enter><Enter><Esc>",
       [](ProgramFixture& g, const std::string& name) {
         EXPECT_EQ(g.tree.ReadFile("OUT/" + name), MailOf(name));
         EXPECT_EQ(g.tree.ReadFile("Mail/cur/" + name), MailOf(name));
       }},
      {"choose", 0, "<Enter>",
       [](ProgramFixture& g, const std::string& name) {
         EXPECT_EQ(g.files->ToHost(g.program->state.FileSpec).path,
                   g.tree.Path("Mail/cur/" + name));
       }},
  };
  for (const Case& c : cases) {
    ProgramFixture g;
    WriteCur(g);
    g.tree.MakeDirectory("OUT");
    g.program->state.FileSpec = std::string(kCur) + "*.*";
    g.console.Type(ToFile(c.file) + c.keys);
    testing::ChooseSource(*g.program);
    c.check(g, CurFiles()[c.file].name);
    ExpectTheOthersKept(g, c.file, c.command);
  }
}

// The rows of the files, by their fields.
std::vector<std::string> ShownFields(const ProgramFixture& f) {
  std::vector<std::string> fields;
  for (size_t i = 0; i < CurFiles().size(); ++i)
    fields.push_back(f.Text(kFirstFileRow + static_cast<int>(i), 1, 12));
  return fields;
}

// A rename leaves the other rows as they were; a new name that shows as another entry's
// field has the long names numbered afresh around it, and DEL then still finds its file.
TEST_F(ShortNames, ARenameNeverShowsTheSameFieldTwice) {
  RunUntilIdle(std::string(kCur) + "*.*", ToFile(0) + "<F7>ANY.TXT<Enter>");
  EXPECT_EQ(ShownFields(f),
            (std::vector<std::string>{"ANY.TXT     ", "138229~2.M5~", "138229~3.M5~",
                                      "138229~4.M5~", "NOTE    .TXT"}));

  ProgramFixture g;
  WriteCur(g);
  g.program->state.FileSpec = std::string(kCur) + "*.*";
  const std::string rename = ToFile(4) + "<F7>138229~3.M5~<Enter>";
  g.console.Type(rename);
  EXPECT_THROW(testing::ChooseSource(*g.program), KeyScriptEnded);
  EXPECT_EQ(ShownFields(g),
            (std::vector<std::string>{"138229~1.M5~", "138229~2.M5~", "138229~4.M5~",
                                      "138229~5.M5~", "138229~3.M5~"}));
  EXPECT_EQ(g.tree.ReadFile("Mail/cur/138229~3.M5~"), MailOf("NOTE.TXT"));

  ProgramFixture h;
  WriteCur(h);
  h.program->state.FileSpec = std::string(kCur) + "*.*";
  h.console.Type(rename + "<Up><Up><Del>y");  // the message shown as ~4 now
  EXPECT_THROW(testing::ChooseSource(*h.program), KeyScriptEnded);
  EXPECT_FALSE(h.tree.Exists("Mail/cur/" + CurFiles()[2].name));
  EXPECT_EQ(h.tree.ReadFile("Mail/cur/" + CurFiles()[3].name), MailOf(CurFiles()[3].name));
}

// The pick list names a long file by its field where the end of its real name, all the
// window has room for, is the same for every message; ENTER hands back the real name.
TEST_F(ShortNames, ThePickListShowsTheFieldsAndHandsBackTheRealName) {
  s().FileSpec = std::string(kCur) + "*.*";
  ListDirectory(*f.program);
  s().FileSpec.clear();
  s().PickFromDirectory = 1;
  s().PathPickMode = 0;
  f.console.Type("");
  EXPECT_THROW(PickFromList(*f.program), KeyScriptEnded);
  constexpr int kFirstRow = 8;  // below the window's header and ".."
  constexpr int kText = 15;
  const std::vector<std::string> shown = {"138229~1.M5~", "138229~2.M5~", "138229~3.M5~",
                                          "138229~4.M5~", "NOTE.TXT"};
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(TrimRight(f.Text(kFirstRow + static_cast<int>(i), kText, 38)),
              std::string(kCur) + shown[i])
        << i;
  }

  f.console.Type("<Down><Down><Down><Enter>");  // past ".." to ~3
  PickFromList(*f.program);
  EXPECT_EQ(f.files->ToHost(s().FileSpec).path, f.tree.Path("Mail/cur/" + CurFiles()[2].name));
}

// Read as a file series, each member is named on the status line as the browser shows it.
TEST(ShortNamesInASeries, TheStatusLineNamesEachMemberByItsField) {
  // In the order of the directory, which is that of the real names.
  const std::vector<std::string> shown = {"138229~1.M5~", "138229~3.M5~", "138229~4.M5~",
                                          "138229~2.M5~", "NOTE.TXT"};
  std::string keys = "<Enter>";  // the series confirmed
  for (size_t i = 0; i < shown.size(); ++i) {
    ProgramFixture f;
    WriteCur(f);
    f.console.Type(keys);
    EXPECT_THROW(RunTolvar(*f.program, {"/s*-C:\\MAIL\\CUR\\NOTE.TXT"}, ""), KeyScriptEnded);
    EXPECT_EQ(TrimRight(f.Text(25, 1, 68)), " File# " + std::to_string(i + 1) +
                                                "  of 5  Type: File-Series  File: C:\\MAIL\\CUR\\" +
                                                shown[i])
        << i;
    keys += "<Right>";
  }
}

}  // namespace
}  // namespace tolvar
