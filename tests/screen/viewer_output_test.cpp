// The viewer's output keys on the headless console: each prompt as the bottom row shows it,
// and what the viewer does with the marks and the screen around each tool.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/write_faults.h"
#include "start/viewer_tool_wiring.h"
#include "support/fake_programs.h"
#include "support/small_disk.h"
#include "support/viewer_session.h"

namespace tolvar {
namespace {

using testing::Mail;
using testing::Mails;
using testing::ScratchDirectory;
using testing::SmallDisk;
using testing::Viewed;
using testing::WriteScript;

const Bell kError{800, 2};
const Bell kConfirm{400, 2};

// Keys that move the cursor down `rows` rows.
std::string Down(int rows) {
  std::string keys;
  for (int i = 0; i < rows; ++i) keys += "<End>";
  return keys;
}
// Keys that mark lines `top` to `end` of the first page, the cursor starting on row 1 and
// going back there.
std::string Mark(int top, int end) {
  return Down(top - 1) + "<F1>" + Down(end + 1 - top) + "<F2><C-Home>";
}

// Mail 1 of Mails(3) as the viewer shows it: the summary (4 lines), then the body.
const std::string kBody = "body 1 line 1\r\nbody 1 line 2\r\nbody 1 line 3\r\n";

class ViewerOutput : public ::testing::Test {
 protected:
  ViewerOutput() {
    v.tools = BuiltViewerTools();
    f().tree.WriteFile("NEWS.TXT", Mails(3));
  }
  testing::ProgramFixture& f() { return v.f; }
  State& s() { return v.s(); }
  void Open(const std::string& keys) { v.Open("NEWS.TXT", keys); }
  std::string Bottom() { return f().Line(25); }
  // Outside programs on PATH that record their arguments (one a line), their working
  // directory and their first argument's content in `record`.
  void RecordingProgram(const std::string& name) {
    WriteScript(bin.Path(name), "printf '%s\\n' \"$@\" > '" + record.Path("args") + "'; pwd > '" +
                                    record.Path("pwd") + "'; [ -f \"$1\" ] && cat \"$1\" > '" +
                                    record.Path("input") + "'; exit 0");
    f().env.Set("PATH", bin.Root() + ":/usr/bin:/bin");
    *f().shell = Shell(f().env);
  }
  void PrinterPort(const std::string& port, const std::string& hostFile) {
    f().env.Set("TOLVAR_" + port, hostFile);
    *f().devices = Devices(f().env);
  }
  bool Ran() const { return record.Exists("args"); }
  std::string Recorded(const std::string& what) const { return record.ReadFile(what); }

  Viewed v;
  ScratchDirectory bin, record;
};

TEST_F(ViewerOutput, WithoutItsToolsEachOutputKeyBeeps) {
  v.tools = {};
  Open("<F4><F5><F9><F10><C-F3><C-F5><C-F10>");
  EXPECT_EQ(f().console.Bells(), std::vector<Bell>(7, kError));
  EXPECT_EQ(f().Text(25, 1, 15), " Msg.# 1  of 3 ");
}

TEST_F(ViewerOutput, PrintWritesTheMarkedLinesOrTheWholeItem) {
  PrinterPort("LPT1", f().tree.Path("PRN.OUT"));
  Open(Mark(8, 10) + "<F9>");
  EXPECT_EQ(f().tree.ReadFile("PRN.OUT"), kBody);
  EXPECT_EQ(s().MarkTop, 0);
  EXPECT_EQ(s().CopyMode, CopyMode::None);
  EXPECT_FALSE(f().Highlighted(8, 1));
  EXPECT_EQ(f().Text(25, 1, 15), " Msg.# 1  of 3 ");

  Open(Down(7) + "<F1><C-Home><F9>");  // one line marked with its top alone
  Open("<F9>");                        // nothing marked: the item as stored
  EXPECT_EQ(f().tree.ReadFile("PRN.OUT"), kBody + "body 1 line 1\r\n" + Mail(1));
}

// An item shown from its file gives its lines as the file holds them: whole, and to the
// decoder without blanks added.
TEST_F(ViewerOutput, ALongItemIsWrittenAsItsFileHoldsIt) {
  const std::string wide(100, 'w');
  f().tree.WriteFile("NEWS.TXT", Mail(1) + "From: x@y\r\nSubject: s\r\n\r\n" + wide + "\r\n.\r\n");
  PrinterPort("LPT1", f().tree.Path("PRN.OUT"));
  RecordingProgram("b64dcode");
  f().program->freeMemory = 32767 + 84 * 99;  // too little for the display lines
  Open("<Right>" + Mark(4, 5) + "<F9>");
  ASSERT_EQ(s().LongItem, 1);
  ASSERT_EQ(f().Line(4), std::string(80, 'w'));
  EXPECT_EQ(f().tree.ReadFile("PRN.OUT"), wide + "\r\n.\r\n");
  Open("<Right>" + Down(3) + "<F1><C-Home><C-F3>b<Enter>");
  EXPECT_EQ(Recorded("input"), wide + "\r\n.\r\n");
}

TEST_F(ViewerOutput, APrinterThatFailsKeepsTheMarks) {
  struct Case {
    const char* what;
    std::string port;  // LPT1's host file; none leaves LPT2 not ready
  };
  for (const Case& c : {Case{"not ready", ""}, Case{"writes into the source", "NEWS.TXT"}}) {
    s().PrinterPort = c.port.empty() ? "LPT2:" : "LPT1:";
    if (!c.port.empty()) PrinterPort("LPT1", f().tree.Path(c.port));
    Open(Mark(8, 10) + "<F9>");
    EXPECT_EQ(Bottom(),
              " PRINTER NOT READY or wrong printer port - please correct !  [press any key]")
        << c.what;
    Open(Mark(8, 10) + "<F9>x");
    EXPECT_EQ(s().MarkTop, 8) << c.what;
    EXPECT_EQ(s().MarkEnd, 10) << c.what;
    EXPECT_EQ(s().CopyMode, CopyMode::None) << c.what;
    EXPECT_TRUE(f().Highlighted(8, 1)) << c.what;
    EXPECT_EQ(f().tree.ReadFile("NEWS.TXT"), Mails(3)) << c.what;
    EXPECT_EQ(f().Text(25, 1, 15), " Msg.# 1  of 3 ") << c.what;
  }
}

TEST_F(ViewerOutput, DecodingAsksForTheStartTheDecoderAndTheName) {
  struct Case {
    std::string keys;
    std::string bottom;
  };
  const std::string menu =
      " DECODE marked - UU or XX:[u], Base64:[b], HTML:[h], Quoted-Printable:[q]";
  const std::string name = " (Exit:[*]+ENTER) If decoder allows name out-file (NO path!) to:";
  for (const Case& c : std::vector<Case>{
           {"<C-F3>",
            " At least START LINE for DECODING must be marked ! [Press any key to go back]"},
           {Mark(8, 10) + "<C-F3>", menu},
           {Mark(8, 10) + "<C-F3>B", name},
           {Mark(8, 10) + "<C-F3>b..\\X<Enter>", name},  // refused, asked again
           {Mark(8, 10) + "<C-F3>z<Enter>", menu},       // no decoder: the menu again
       }) {
    Open(c.keys);
    EXPECT_EQ(Bottom(), c.bottom) << c.keys;
  }
  EXPECT_EQ(f().console.Bells(), std::vector<Bell>{kError});
}

TEST_F(ViewerOutput, ACancelledDecodingRunsNothingAndKeepsTheMarks) {
  RecordingProgram("b64dcode");
  for (const std::string cancel : {"<Esc>", "b*<Enter>"}) {
    Open(Mark(8, 10) + "<C-F3>" + cancel);
    EXPECT_FALSE(Ran()) << cancel;
    EXPECT_EQ(s().MarkTop, 8) << cancel;
    EXPECT_EQ(s().MarkEnd, 10) << cancel;
    EXPECT_EQ(s().CopyMode, CopyMode::None) << cancel;
    EXPECT_EQ(f().Text(25, 1, 15), " Msg.# 1  of 3 ") << cancel;
  }
  EXPECT_FALSE(f().tree.Exists("TOL-TEMP.Enc"));
}

// From the start line to the item's last line, each held line at its full width, in the
// current directory; the name typed becomes OutputFile for the edit key.
TEST_F(ViewerOutput, TheDecoderGetsTheRegionInTheCurrentDirectory) {
  RecordingProgram("b64dcode");
  const std::string decode = Down(7) + "<F1><C-Home><C-F3>bOUT 1.TXT<Enter>";
  Open(decode);
  EXPECT_EQ(Bottom(),
            " To look at decoded OUT 1.TXT use Edit:[F5] at file display ! [press a key]");
  EXPECT_EQ(s().MarkEnd, 11);
  Open(decode + "x");
  EXPECT_EQ(Recorded("args"), f().tree.Path("TOL-TEMP.Enc") + "\nOUT 1.TXT\n");
  EXPECT_EQ(Recorded("pwd"), std::filesystem::canonical(f().tree.Root()).string() + "\n");
  std::string expected;
  for (const char* line : {"body 1 line 1", "body 1 line 2", "body 1 line 3", "."})
    expected += std::string(line) + std::string(80 - std::string(line).size(), ' ') + "\r\n";
  EXPECT_EQ(Recorded("input"), expected);
  EXPECT_FALSE(f().tree.Exists("TOL-TEMP.Enc"));
  EXPECT_EQ(s().OutputFile, "C:\\OUT 1.TXT");

  Open(Down(7) + "<F1><C-Home><C-F3>b   <Enter>x");  // blanks only: no name
  EXPECT_EQ(Recorded("args"), f().tree.Path("TOL-TEMP.Enc") + "\n");
  EXPECT_EQ(s().OutputFile, "C:\\OUT 1.TXT");
  EXPECT_EQ(s().MarkTop, 0);
  EXPECT_EQ(s().CopyMode, CopyMode::None);
  EXPECT_EQ(f().Text(25, 1, 15), " Msg.# 1  of 3 ");
}

// What the decoder says it wrote stands on the bottom row after the screen is drawn again,
// until a key; then the viewer's own lines come back.
TEST_F(ViewerOutput, TheDecodersLastWordsStayUntilAKey) {
  struct Case {
    std::string script;  // the decoder's standard output; its error output is the terminal's
    std::string name;    // typed at the name prompt
    std::string bottom;  // the bottom row once it has run ("": the status line)
  };
  const std::vector<Case> cases = {
      {"printf 'b64dcode: wrote ATTACH.PDF (2048 bytes)\\n'", "",
       " b64dcode: wrote ATTACH.PDF (2048 bytes)  [any key]"},
      {"printf 'working\\r\\n\\033[1mdone\\n  \\n'", "", " [1mdone  [any key]"},
      {"printf 'b64dcode: wrote OUT.TXT (5 bytes)\\n'", "OUT.TXT",
       " b64dcode: wrote OUT.TXT (5 bytes)  [any key]"},  // past the Edit hint
      {"echo oops >&2; exit 1", "", ""},
  };
  for (const Case& c : cases) {
    WriteScript(bin.Path("b64dcode"), c.script);
    f().env.Set("PATH", bin.Root() + ":/usr/bin:/bin");
    *f().shell = Shell(f().env);
    // A name given: the hint to edit the output comes first, until a key.
    const std::string decode =
        Mark(8, 10) + "<C-F3>b" + c.name + "<Enter>" + (c.name.empty() ? "" : "x");
    Open(decode);
    if (c.bottom.empty()) {
      EXPECT_EQ(f().Text(25, 1, 15), " Msg.# 1  of 3 ") << c.script;
      continue;
    }
    EXPECT_EQ(Bottom(), c.bottom) << c.script;
    EXPECT_TRUE(f().Highlighted(25, 2)) << c.script;
    EXPECT_EQ(f().Line(8), "body 1 line 1") << c.script;  // the item drawn again above it
    Open(decode + "x");
    EXPECT_EQ(f().Text(25, 1, 15), " Msg.# 1  of 3 ") << c.script;
  }
}

TEST_F(ViewerOutput, AReplyAsksForTheMailerNamesAndTakesTheFirstFreeName) {
  struct Case {
    std::string keys;
    std::string bottom;
  };
  for (const Case& c : std::vector<Case>{
           {"<C-F5>",
            " Mailout for NETTAMER: - set to NETMAIL:[SPACE] - Ok:[ENTER] - no mail:[ESC]"},
           {"<C-F5> ",
            " Mailout for NETMAIL: - set to NETTAMER:[SPACE] - Ok:[ENTER] - no mail:[ESC]"},
           {"<C-F5>  <Enter><C-F5>",
            " Already created: MAIL.$1 - create another new Mail ? Confirm: [y]"},
       }) {
    Viewed fresh;
    fresh.tools = BuiltViewerTools();
    fresh.f.tree.WriteFile("NEWS.TXT", Mails(3));
    fresh.Open("NEWS.TXT", c.keys);
    EXPECT_EQ(fresh.f.Line(25), c.bottom) << c.keys;
  }

  f().tree.WriteFile("MAIL.$1", "another program's");
  Open("<C-F5><Enter>");
  EXPECT_EQ(f().tree.ReadFile("MAIL.$1"), "another program's");
  EXPECT_EQ(f().tree.ReadFile("MAIL.$2"), "sender1@example.org\r\nRe: mail number 1\r\n\r\n");
  EXPECT_EQ(s().OutputFile, "MAIL.$2");
  EXPECT_EQ(s().ReplyOpen, 1);
  EXPECT_EQ(s().ReplyNumber, 2);
  EXPECT_EQ(s().ItemMark[1], ItemMark::Replied);
  EXPECT_EQ(f().console.Bells(), std::vector<Bell>{kConfirm});
  EXPECT_EQ(f().Text(25, 1, 15), " Msg.# 1  of 3 ");

  Open("<C-F5>n");  // no other new mail
  EXPECT_EQ(s().OutputFile, "MAIL.$2");
  EXPECT_EQ(s().ReplyOpen, 1);

  Open("<C-F5>y <Enter>");  // another one, with NETMAIL names
  EXPECT_EQ(f().tree.ReadFile("MAIL0002.OUT"), "sender1@example.org\r\nRe: mail number 1\r\n\r\n");
  EXPECT_EQ(s().OutputFile, "MAIL0002.OUT");
}

TEST_F(ViewerOutput, AReplyWithoutAnAddressOrAHeaderToAnswer) {
  Open("<C-F5><Esc>");
  EXPECT_EQ(s().ReplyOpen, 0);
  EXPECT_EQ(s().ItemMark[1], ItemMark::None);
  EXPECT_FALSE(f().tree.Exists("MAIL.$1"));

  Open(Mark(8, 10) + "<C-F5><Enter>");  // a region marked: no address
  EXPECT_EQ(f().tree.ReadFile("MAIL.$1"),
            "(NO ADDRESS found - insert any here !)\r\nRe: mail number 1\r\n\r\n");
  EXPECT_EQ(s().MarkTop, 0);
  EXPECT_FALSE(f().Highlighted(8, 1));
  EXPECT_EQ(f().console.Bells(), (std::vector<Bell>{kError, kConfirm}));

  Viewed text;
  text.tools = BuiltViewerTools();
  text.f.tree.WriteFile("README.TXT", "first line\r\nsecond\r\n");
  text.s().SetSourceType(SourceType::Html);
  text.s().TypeHtml = TypeHtml::Text;
  text.Open("README.TXT", "<C-F5>");
  EXPECT_EQ(text.f.Line(25),
            " No Reply-Header read nor any address marked: No mailfile created  [any key]");
}

TEST_F(ViewerOutput, TheAppendKeyAppendsTheMarkedLinesOrTheItemToTheChosenFile) {
  s().OutputFile.clear();
  Open(Mark(8, 10) + "<F4>");
  EXPECT_EQ(Bottom(),
            " Append to: C:\\MAILFILE.###               [ENTER] [TAB] [<--] [SP] [+][F4][ESC]");
  Open(Mark(8, 10) + "<F4><Esc>");  // cancelled: the marks stay
  EXPECT_FALSE(f().tree.Exists("MAILFILE.###"));
  EXPECT_EQ(s().MarkTop, 8);
  EXPECT_EQ(s().CopyMode, CopyMode::None);

  Open(Mark(8, 10) + "<F4><Enter>");
  EXPECT_EQ(f().tree.ReadFile("MAILFILE.###"), kBody);
  EXPECT_EQ(s().MarkTop, 0);
  EXPECT_FALSE(f().Highlighted(8, 1));
  EXPECT_EQ(f().Text(25, 1, 15), " Msg.# 1  of 3 ");
  Open("<Right><F4> SAVE.TXT<Enter><Enter>");  // nothing marked: the item as stored
  EXPECT_EQ(f().tree.ReadFile("SAVE.TXT"), Mail(2));
  EXPECT_EQ(s().OutputFile, "C:\\SAVE.TXT");
}

// Ctrl+F4 in the prompt asks for the formatted form; Space then appends as it stands.
TEST_F(ViewerOutput, CtrlF4InTheAppendPromptOffersTheReplyForm) {
  s().OutputFile = "C:\\SAVE.TXT";
  Open(Mark(8, 10) + "<F4><C-F4>");
  EXPECT_EQ(Bottom(),
            " Appd.to:C:\\SAVE.TXT - Reply FORMATTED:[ENTER] - NOT form'd:[SPACE] - or back");
  EXPECT_EQ(s().ReplyOpen, 1);
  Open(Mark(8, 10) + "<F4> <Enter>");
  EXPECT_EQ(s().ReplyOpen, 0);
  EXPECT_EQ(f().tree.ReadFile("SAVE.TXT"), kBody);
}

// A target that fills up is cut back to what it held, and a Mailfile another program has
// locked gets nothing; the marks stay for another try.
TEST_F(ViewerOutput, AnAppendThatFailsLeavesTheTargetAndTheMarks) {
  f().tree.WriteFile("SAVE.TXT", "old\r\n");
  f().tree.WriteFile("BOX.TXT", "old\r\n");
  f().tree.WriteFile("BOX.T_X", "*index");
  f().tree.WriteFile("BOX.TXT.lock", std::to_string(getppid()) + "\n");  // a live process's
  s().OutputFile = "C:\\BOX.TXT";
  Open(Mark(8, 10) + "<F4><Enter>");
  EXPECT_EQ(Bottom(), " C:\\BOX.TXT is locked by another program: nothing appended  [any key]");

  auto faults = std::make_shared<WriteFaults>();
  f().files->InjectFaults(faults);
  faults->FailAt(WriteFaults::Call::Write, 1, WriteFaults::kEveryLater);
  s().OutputFile = "C:\\SAVE.TXT";
  Open(Mark(8, 10) + "<F4><Enter>");
  EXPECT_EQ(Bottom(), " Disk full ? - nothing appended, C:\\SAVE.TXT is as it was !  [any key]");
  Open(Mark(8, 10) + "<F4><Enter>x");
  EXPECT_EQ(f().tree.ReadFile("SAVE.TXT"), "old\r\n");
  EXPECT_EQ(f().tree.ReadFile("BOX.TXT"), "old\r\n");
  EXPECT_EQ(s().MarkTop, 8);
  EXPECT_EQ(s().CopyMode, CopyMode::None);
  EXPECT_TRUE(f().Highlighted(8, 1));
  EXPECT_EQ(f().Text(25, 1, 15), " Msg.# 1  of 3 ");
}

TEST_F(ViewerOutput, TheAppendKeyQuotesIntoTheReply) {
  const std::string head = "sender1@example.org\r\nRe: mail number 1\r\n\r\n";
  Open("<C-F5><Enter>" + Mark(8, 10) + "<F4>");
  EXPECT_EQ(Bottom(), " Appd.to:MAIL.$1 - Reply FORMATTED:[ENTER] - NOT form'd:[SPACE] - or back");
  Open(Mark(8, 10) + "<F4>x");  // back without a word
  EXPECT_EQ(f().tree.ReadFile("MAIL.$1"), head);
  EXPECT_EQ(s().MarkTop, 8);
  EXPECT_EQ(s().ReplyOpen, 1);

  Open(Mark(8, 10) + "<F4><Enter>");
  const std::string quoted = "> body 1 line 1 body 1 line 2 body 1 line 3\r\n";
  EXPECT_EQ(f().tree.ReadFile("MAIL.$1"), head + quoted);
  EXPECT_EQ(s().MarkTop, 0);
  EXPECT_FALSE(f().Highlighted(8, 1));

  Open("<F4><Enter>");
  EXPECT_EQ(Bottom(), " Copy WHOLE item to MAIL.$1 ??? Confirm:[y]");
  s().MarkTop = s().MarkEnd = 0;  // as before the question the script left unanswered
  Open("<F4><Enter>n");
  EXPECT_EQ(f().tree.ReadFile("MAIL.$1"), head + quoted);
  Open("<F4><Enter>Y");
  EXPECT_EQ(f().tree.ReadFile("MAIL.$1"),
            head + quoted +
                "> Subject: mail number 1\r\n> \r\n> Dear reader,\r\n> \r\n"
                "> body 1 line 1 body 1 line 2 body 1 line 3 .\r\n");
}

// A sender named in quotes with a comma, in a list: the reply goes to the first mailbox's
// address, and the quotation keeps the quoted lines, the list and the signature apart.
TEST_F(ViewerOutput, AReplyGoesToTheFirstMailboxAndKeepsTheQuotedStructure) {
  f().tree.WriteFile("NEWS.TXT",
                     "From: \"Doe, John\" <r1@example.org>, r2@example.org\r\n"
                     "To: reader@example.org\r\n"
                     "Subject: offer\r\n"
                     "Date: Mon, 7 Dec 2026 10:00:00\r\n"
                     "\r\n"
                     "Hello Jane,\r\n"
                     "\r\n"
                     "> > i'm interested in the offer,\r\n"
                     "> > please send prices for\r\n"
                     "> > -  K.K.LIMITED EDITION\r\n"
                     "> > -  SPECIAL EDITION\r\n"
                     "Sounds good\r\n"
                     "to me.\r\n"
                     "-- \r\n"
                     "John\r\n"
                     ".\r\n");
  Open("<C-F5><Enter>");
  const std::string head = "r1@example.org\r\nRe: offer\r\n\r\n";
  EXPECT_EQ(f().tree.ReadFile("MAIL.$1"), head);
  Open("<F4><Enter>Y");
  EXPECT_EQ(f().tree.ReadFile("MAIL.$1"),
            head +
                "> Subject: offer\r\n> \r\n> Hello Jane,\r\n> \r\n"
                "> > > i'm interested in the offer, please send prices for\r\n"
                "> > > -  K.K.LIMITED EDITION\r\n> > > -  SPECIAL EDITION\r\n"
                "> Sounds good to me.\r\n> --\r\n> John\r\n> .\r\n");
}

TEST_F(ViewerOutput, AQuotationThatCannotBeWrittenLeavesTheReplyAndTheMarks) {
  Open("<C-F5><Enter>");
  const std::string before = f().tree.ReadFile("MAIL.$1");
  auto faults = std::make_shared<WriteFaults>();
  f().files->InjectFaults(faults);
  faults->FailAt(WriteFaults::Call::Write, 1, WriteFaults::kEveryLater);
  Open(Mark(8, 10) + "<F4><Enter>");
  EXPECT_EQ(Bottom(), " Disk full ? - nothing appended, MAIL.$1 is as it was !  [any key]");
  EXPECT_EQ(f().tree.ReadFile("MAIL.$1"), before);
  Open(Mark(8, 10) + "<F4><Enter>x");
  EXPECT_EQ(s().MarkTop, 8);
  EXPECT_TRUE(f().Highlighted(8, 1));
}

// Long names give way on the bottom row: the message stands whole within the row (nothing
// runs past it to scroll the screen), the key hint only where it fits.
TEST_F(ViewerOutput, LongNamesGiveWayToTheWholeMessage) {
  const std::string deep = "C:\\ARCHIVE\\2023\\LISTS\\DEVELOPERS\\";
  struct Case {
    const char* what;
    std::function<void(Viewed&)> setUp;
    std::string keys;
    std::string bottom;
  };
  const Case cases[] = {
      {"an append cut back",
       [&deep](Viewed& viewed) {
         viewed.s().OutputFile = deep + "SAVE.TXT";
         auto faults = std::make_shared<WriteFaults>();
         viewed.f.files->InjectFaults(faults);
         faults->FailAt(WriteFaults::Call::Write, 1, WriteFaults::kEveryLater);
       },
       Mark(8, 10) + "<F4><Enter>",
       " Disk full ? - nothing appended, ...023\\LISTS\\DEVELOPERS\\SAVE.TXT is as it was !"},
      {"a locked Mailfile",
       [&deep](Viewed& viewed) {
         viewed.s().OutputFile = deep + "BOX.TXT";
         // The lock names a live process: this test's parent.
         for (const char* name : {"BOX.TXT", "BOX.T_X", "BOX.TXT.lock"})
           viewed.f.tree.WriteFile(std::string("ARCHIVE/2023/LISTS/DEVELOPERS/") + name,
                                   std::to_string(getppid()) + "\n");
       },
       Mark(8, 10) + "<F4><Enter>",
       " ...2023\\LISTS\\DEVELOPERS\\BOX.TXT is locked by another program: nothing appended"},
      {"the whole item quoted into a reply",
       [&deep](Viewed& viewed) {
         viewed.s().OutputFile = deep + "REPLIES\\MAIL.$1";
         viewed.s().ReplyOpen = 1;
       },
       "<F4><Enter>",
       " Copy WHOLE item to ...VE\\2023\\LISTS\\DEVELOPERS\\REPLIES\\MAIL.$1 ??? Confirm:[y]"},
      {"a long output name of a decoder",
       [](Viewed& viewed) {
         viewed.f.tree.MakeDirectory("bin");
         WriteScript(viewed.f.tree.Path("bin/b64dcode"), "exit 0");
         *viewed.f.shell = Shell(viewed.f.env);
       },
       Down(7) + "<F1><C-Home><C-F3>bA-LONG-NAME-FOR-THE-DECODED-ATTACHMENT.TXT<Enter>",
       " To look at decoded ...HE-DECODED-ATTACHMENT.TXT use Edit:[F5] at file display !"},
  };
  for (const Case& c : cases) {
    Viewed fresh;
    fresh.tools = BuiltViewerTools();
    fresh.f.tree.WriteFile("NEWS.TXT", Mails(3));
    fresh.f.tree.MakeDirectory("ARCHIVE/2023/LISTS/DEVELOPERS/REPLIES");
    c.setUp(fresh);
    fresh.Open("NEWS.TXT", c.keys);
    EXPECT_EQ(fresh.f.Line(25), c.bottom) << c.what;
  }
}

// A disk with no room left for the file a tool makes: the user is told the disk is full,
// and no empty or half file is left behind.
class ViewerOutputOnAFullDisk : public ViewerOutput {
 protected:
  void SetUp() override {
    if (!disk.Mounted()) GTEST_SKIP() << disk.Refusal();
    f().tree.WriteFile("small/NEWS.TXT", Mails(3));
    *f().files = DosFiles(f().drives, f().tree.Path("small"));
    s().CurrentDir = s().SeriesDir = "C:\\SMALL\\";
    v.Open("small\\NEWS.TXT", "");  // its index made while there is room
    disk.LeaveRoom(0);
  }
  SmallDisk disk{f().tree, "small", "64k"};
};

TEST_F(ViewerOutputOnAFullDisk, EachToolSaysTheDiskIsFull) {
  struct Case {
    const char* what;
    std::string keys;
    std::string bottom;
    const char* file;  // what the tool would have made
  };
  const Case cases[] = {
      {"a reply", "<C-F5><Enter>", " Disk full ? - No mailfile created  [any key]", "MAIL.$1"},
      {"the decoder's work file", Down(7) + "<F1><C-Home><C-F3>b<Enter>",
       " Disk full ? - TOL-TEMP.Enc not written  [any key]", "TOL-TEMP.Enc"},
      {"a grabbed address", "<End><F10><Enter>",
       " Disk full ? - URL-NAME.TOL not written  [any key]", "URL-NAME.TOL"},
  };
  for (const Case& c : cases) {
    const size_t rung = f().console.Bells().size();
    v.Open("small\\NEWS.TXT", c.keys);
    EXPECT_EQ(Bottom(), c.bottom) << c.what;
    ASSERT_EQ(f().console.Bells().size(), rung + 1) << c.what;
    EXPECT_EQ(f().console.Bells().back(), kError) << c.what;
    EXPECT_FALSE(f().tree.Exists(std::string("small/") + c.file)) << c.what;
  }
  EXPECT_EQ(s().ReplyOpen, 0);
}

// The address line editor on the line under the cursor; ENTER writes what is left.
TEST_F(ViewerOutput, GrabbingAnAddressWritesTheEditedLine) {
  Open("<End><F10>");
  EXPECT_EQ(Bottom(), " From:       sender1@example.org");
  EXPECT_TRUE(f().Highlighted(2, 1));
  EXPECT_EQ(f().console.CursorColumn(), 2);

  Open("<End><F10><Del><Del><Del><Del><Del><Ins><Enter>");
  EXPECT_EQ(f().tree.ReadFile("URL-NAME.TOL"),
            "sender1@example.orgTo:         reader@example.org\r\n");
  EXPECT_EQ(s().MarkTop, 2);
  EXPECT_TRUE(f().Highlighted(2, 1));

  std::string deleteAll = "<End><F10>";
  for (int i = 0; i < 31; ++i) deleteAll += "<Del>";
  for (const std::string& keys : {std::string("<End><F10><Esc>"), Down(4) + "<F10>", deleteAll}) {
    std::filesystem::remove(f().tree.Path("URL-NAME.TOL"));
    Open(keys);
    EXPECT_FALSE(f().tree.Exists("URL-NAME.TOL")) << keys;
    EXPECT_EQ(s().MarkTop, 0) << keys;
    EXPECT_EQ(f().Text(25, 1, 15), " Msg.# 1  of 3 ") << keys;
  }
}

// Whatever the address holds reaches GetHook2 as one argument.
TEST_F(ViewerOutput, TheAddressCommandRunsGetHook2WithTheSavedAddress) {
  RecordingProgram("GetHook2");
  Open("<C-F10>");
  EXPECT_EQ(Bottom(),
            " Run \"GetHook2\" (get an URL) ==> [ENTER] / any other key to stay in Tolvar:");
  Open("<C-F10>x<C-F10><Enter>");  // declined; then no address saved
  EXPECT_FALSE(Ran());
  EXPECT_EQ(f().console.Bells(), std::vector<Bell>{kError});

  const std::string address = "http://x/?a=1;b=`id` $HOME 'q' \"r\"";
  f().tree.WriteFile("URL-NAME.TOL", "  " + address + " \r\nnext\r\n");
  Open(Mark(8, 10) + "<C-F10><Enter>");
  EXPECT_EQ(Recorded("args"), address + "\n");
  EXPECT_EQ(s().MarkTop, 0);
  EXPECT_EQ(f().Text(25, 1, 15), " Msg.# 1  of 3 ");
}

TEST_F(ViewerOutput, TheEditKeyOffersOutputFileOrAnotherName) {
  RecordingProgram("edit");
  s().OutputFile = "C:\\MAIL\\SAVED\\REPLIES\\ANSWER01.TXT";  // 30 characters
  Open("<F5>");
  EXPECT_EQ(f().Text(25, 1, 35), " Edit file: ...REPLIES\\ANSWER01.TXT");
  EXPECT_EQ(f().Text(25, 37), " ok:[ENTER] - other:[SPace] - Exit:[ESC] " + std::string(3, ' '));
  Open("<F5><Esc>");
  EXPECT_FALSE(Ran());

  f().tree.MakeDirectory("MAIL/SAVED/REPLIES");
  Open("<F5><Enter>");
  EXPECT_EQ(Recorded("args"), f().tree.Path("MAIL/SAVED/REPLIES/ANSWER01.TXT") + "\n");

  s().EditorCommand = "";
  Open("<F5> NOTES.TXT<Enter>");
  EXPECT_EQ(s().EditorCommand, "EDIT");  // found on PATH as "edit"
  EXPECT_EQ(Recorded("args"), f().tree.Path("NOTES.TXT") + "\n");
  EXPECT_EQ(s().OutputFile, "C:\\NOTES.TXT");
  EXPECT_EQ(f().Text(25, 1, 15), " Msg.# 1  of 3 ");

  const std::string hostile = "it's \"$HOME\"; `touch pwned` a b.txt";
  Open("<F5> " + hostile + "<Enter>");  // one argument, never run
  EXPECT_EQ(Recorded("args"), f().tree.Path(hostile) + "\n");
  EXPECT_FALSE(f().tree.Exists("pwned"));
}

TEST_F(ViewerOutput, TheEditKeyWarnsOnALongItemWithAMark) {
  RecordingProgram("edit");
  f().program->freeMemory = 32767 + 84 * 99;  // too little for the display lines
  Open("<F1><F5>");
  ASSERT_EQ(s().LongItem, 1);
  EXPECT_EQ(Bottom(),
            " LONG item, may have truncated lines, best to edit apart / continue:[ENTER]");
  Open("<F1><F5>x");
  EXPECT_FALSE(Ran());
  EXPECT_EQ(f().Text(25, 1, 15), " Msg.# 1  of 3 ");
  Open("<F1><F5><Enter><Enter>");
  EXPECT_TRUE(Ran());
}

// The key help hands its key to the same table.
TEST_F(ViewerOutput, AKeyChosenInTheKeyHelpRuns) {
  PrinterPort("LPT1", f().tree.Path("PRN.OUT"));
  Open(" <F9>");
  EXPECT_EQ(f().tree.ReadFile("PRN.OUT"), Mail(1));
}

}  // namespace
}  // namespace tolvar
