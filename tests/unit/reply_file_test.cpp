/*
 * Checks how a reply file comes about: its name, the address it goes to, its opening text and its
 * creation on disk. ReplyHeadersOf takes the header fields from the summary, ReplyAddressOf picks
 * a field or a marked line and ReplyFileText lays out the lines. CreateReplyFile then looks for a
 * free name from a given number on and either leaves a whole file or none.
 */
#include "output/reply_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/write_faults.h"
#include "reader/header_summary.h"
#include "support/program_fixture.h"
#include "support/scratch_directory.h"
#include "support/scratch_drive.h"

namespace tolvar {
namespace {

using testing::ScratchDirectory;

TEST(ReplyFileName, FollowsTheMailersConventions) {
  struct Case {
    bool netmail;
    bool news;
    int number;
    const char* name;
  };
  // Netmail wins over news when both are set. Its number is padded to four digits, so 12 would
  // give MAIL0012.OUT, but a longer one such as 12345 is written in full and not cut.
  for (const Case& c : {Case{false, false, 1, "MAIL.$1"}, Case{false, false, 12, "MAIL.$12"},
                        Case{false, true, 1, "USENET.$1"}, Case{true, false, 1, "MAIL0001.OUT"},
                        Case{true, true, 2, "MAIL0002.OUT"}, Case{true, false, 123, "MAIL0123.OUT"},
                        Case{true, false, 12345, "MAIL12345.OUT"}})
    EXPECT_EQ(ReplyFileName(c.netmail, c.news, c.number), c.name) << c.name;
}

// The text is first read as an address list, where quoted strings and comments do not count as
// addresses. Text that yields no mailbox that way is searched word by word.
TEST(FindAddress, TakesTheFirstMailboxElseTheFirstWordWithAnAtSign) {
  struct Case {
    const char* text;
    bool brackets;
    std::optional<std::string> address;
  };
  // With brackets asked for, the result has exactly one pair, whatever the text had: "<a@b" gives
  // "<a@b>" and "x@y>" gives "<x@y>". Without them the bare address comes back, even from
  // "<<x@y>>".
  const Case cases[] = {
      {"From:       Jane Q Doe <jane@example.org>", false, "jane@example.org"},
      {"From:       Jane Q Doe <jane@example.org>", true, "<jane@example.org>"},
      {"From:       jane@example.org (Jane Doe)", false, "jane@example.org"},
      {"From:       jane@example.org (Jane Doe)", true, "<jane@example.org>"},
      // Display names that hold an "@", a comma or an address of their own.
      {R"(From:       "john@x.org" <john@x.org>)", false, "john@x.org"},
      {R"(From:       "zeonnebra <zeonnebra@yahoo.ca>" <zeonnebra@yahoo.ca>)", false,
       "zeonnebra@yahoo.ca"},
      {R"(Reply-To:   "Doe, John" <r1@example.org>, r2@example.org)", false, "r1@example.org"},
      {R"(Reply-To:   "Doe, John" <r1@example.org>, r2@example.org)", true, "<r1@example.org>"},
      {"From:       (Jane <old@example.org>) jane@example.org", false, "jane@example.org"},
      {"Reply-To:   Staff: boss@example.org, clerk@example.org;", false, "boss@example.org"},
      {"To: Mary <mary@x.test>, Joe <joe@x.test>", false, "mary@x.test"},
      // Text that is no address list: a marked line of the body.
      {"  write to   <a@b   or c@d  ", false, "a@b"},
      {"  write to   <a@b   or c@d  ", true, "<a@b>"},
      {"Note: mail me at me@example.org", false, "me@example.org"},
      {R"(From: John Doe john@x.org)", false, "john@x.org"},
      {"x@y>", true, "<x@y>"},
      {"<<x@y>>", false, "<x@y>"},
      // An "@" inside a quoted string or a comment alone is no address.
      {R"(From:       "john@x.org")", false, std::nullopt},
      {"From:       (jane@example.org)", false, std::nullopt},
      {"Reply-To:   no address here", false, std::nullopt},
      {"", true, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FindAddress(c.text, c.brackets), c.address) << c.text;
}

TEST(ReplyAddressOf, FollowsTheMarksThenReplyToThenFrom) {
  // The fields stand in the order Newsgroups, Reply-To, From, Subject, each with its field name
  // still in front.
  const ReplyHeaders both{"", "Reply-To:   r@x", "From:       f@x", "Subject: s"};
  const ReplyHeaders fromOnly{"", "", "From:       f@x", "Subject: s"};
  // The Reply-To is present but its group is empty, so presence alone must not stop the search
  // from going on to From.
  const ReplyHeaders noMailbox{"", "Reply-To:   undisclosed-recipients:;",
                               R"(From:       "Doe, J" <f@x>)", "Subject: s"};
  const ReplyHeaders none{"", "", "", "Subject: s"};
  struct Case {
    const char* what;
    const ReplyHeaders& headers;
    // The first number is the start mark and the second the end mark, with 0 for a mark not set.
    // {7, 0} is thus one marked line and {7, 9} a region.
    MarkedLines marks;
    std::optional<std::string> address;
  };
  // A region gives no address even when the headers have one, whereas a single marked line comes
  // before both headers.
  const Case cases[] = {
      {"Reply-To first", both, {0, 0}, "r@x"},
      {"else From", fromOnly, {0, 0}, "f@x"},
      {"a Reply-To without a mailbox", noMailbox, {0, 0}, "f@x"},
      {"neither", none, {0, 0}, std::nullopt},
      {"one marked line over Reply-To", both, {7, 0}, "m@x"},
      {"one marked line over From", fromOnly, {7, 0}, "m@x"},
      {"one marked line alone", none, {7, 0}, "m@x"},
      {"a marked region", both, {7, 9}, std::nullopt},
      {"an end mark alone", none, {0, 9}, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReplyAddressOf(c.headers, c.marks, "marked m@x", false), c.address) << c.what;
  // A marked line without an address does not fall back to From, although f@x is there: the mark
  // is taken as the user's choice.
  EXPECT_EQ(ReplyAddressOf(fromOnly, {7, 0}, "no address on this line", false), std::nullopt);
}

// Mail starts with the address line and then the subject, news with "post" and its own header
// fields. Both close with an empty line, after which the body can follow.
TEST(ReplyFileText, MailAndNewsLayoutsByteForByte) {
  const std::optional<std::string> address = "jane@example.org";
  struct Case {
    const char* what;
    ReplyHeaders headers;
    std::optional<std::string> address;
    const char* text;
  };
  // "Re: " is put before a subject unless it already starts with "re:" in some mix of cases, and
  // blanks around the subject go. Without a subject a hint to the user takes its place, which gets
  // "Re: " in mail but not in news. A Newsgroups field selects the news layout even when an
  // address is passed.
  const Case cases[] = {
      {"mail",
       {"", "", "From: x", "Subject: hello"},
       address,
       "jane@example.org\r\nRe: hello\r\n\r\n"},
      {"an answer is not answered twice",
       {"", "", "", "Subject:   RE: hello  "},
       address,
       "jane@example.org\r\nRE: hello\r\n\r\n"},
      {"re: in any case",
       {"", "", "", "Subject: rE:x"},
       address,
       "jane@example.org\r\nrE:x\r\n\r\n"},
      {"no address",
       {"", "", "", "Subject: hello"},
       std::nullopt,
       "(NO ADDRESS found - insert any here !)\r\nRe: hello\r\n\r\n"},
      {"no subject",
       {"", "", "", ""},
       address,
       "jane@example.org\r\nRe: (SUBJECT here or line all empty; NEXT LINE MUST BE EMPTY too "
       "!)\r\n\r\n"},
      {"the summary's stand-in is no subject",
       {"", "", "", std::string(kNoSubjectText)},
       address,
       "jane@example.org\r\nRe: (SUBJECT here or line all empty; NEXT LINE MUST BE EMPTY too "
       "!)\r\n\r\n"},
      {"an empty subject",
       {"", "", "", "Subject:   "},
       address,
       "jane@example.org\r\nRe: (SUBJECT here or line all empty; NEXT LINE MUST BE EMPTY too "
       "!)\r\n\r\n"},
      {"news",
       {"Newsgroups: comp.misc,alt.test", "", "From: x", "Subject: Hi"},
       std::nullopt,
       "post\r\nFrom: me@home.example\r\nNewsgroups: comp.misc,alt.test\r\nSubject: Re: "
       "Hi\r\n\r\n"},
      {"news without a subject",
       {"Newsgroups: a.b", "", "", ""},
       address,
       "post\r\nFrom: me@home.example\r\nNewsgroups: a.b\r\nSubject: (SUBJECT here or leave "
       "empty -- ! NEXT LINE MUST BE EMPTY ! )\r\n\r\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReplyFileText(c.headers, c.address, "me@home.example"), c.text) << c.what;
}

// The fields as the header summary leaves them address the reply.
TEST(ReplyFileText, FromTheHeaderSummary) {
  testing::ProgramFixture f;
  State& s = f.program->state;
  s.ItemText = {"",
                "From: Jane Q Doe <jane@example.org>",
                "To: me@home.example",
                "Subject:    Lunch?",
                "Date: Mon, 1 Jan 2024 10:00",
                "",
                "Shall we?",
                ""};
  s.ItemLines = 7;
  // The summary has to be built first, as the reply headers are read from the state it fills.
  BuildHeaderSummary(*f.program);
  const ReplyHeaders headers = ReplyHeadersOf(s);
  // Empty marks mean that nothing is marked, so the address comes from the header fields.
  const auto address = ReplyAddressOf(headers, {}, "", false);
  EXPECT_EQ(ReplyFileText(headers, address, ""), "jane@example.org\r\nRe: Lunch?\r\n\r\n");
}

class CreateReplyFileTest : public testing::ScratchDriveTest {};

TEST_F(CreateReplyFileTest, TakesTheFirstFreeName) {
  scratch.WriteFile("out/MAIL.$1", "first");
  scratch.WriteFile("out/MAIL.$2", "second");
  // The search starts at 1, finds $1 and $2 taken and returns 3 as the number used, which a caller
  // can pass on for the next reply.
  CreatedReply reply = CreateReplyFile(files, "C:\\OUT\\", false, false, 1, "text\r\n");
  EXPECT_EQ(reply.error, dos_error::kNone);
  EXPECT_EQ(reply.name, "C:\\OUT\\MAIL.$3");
  EXPECT_EQ(reply.number, 3);
  EXPECT_EQ(scratch.ReadFile("out/MAIL.$3"), "text\r\n");
  EXPECT_EQ(scratch.ReadFile("out/MAIL.$1"), "first");

  // In the current directory, NETMAIL names from number 0 on.
  reply = CreateReplyFile(files, "", true, true, 0, "a");
  // Number 0 gives MAIL0001.OUT, not MAIL0000.OUT, and the news flag changes nothing here.
  EXPECT_EQ(reply.name, "MAIL0001.OUT");
  reply = CreateReplyFile(files, "", true, false, reply.number, "b");
  EXPECT_EQ(reply.name, "MAIL0002.OUT");
  EXPECT_EQ(scratch.ReadFile("MAIL0001.OUT") + scratch.ReadFile("MAIL0002.OUT"), "ab");
}

// Whatever holds a name already, a link that leads nowhere or a directory, is passed over
// and never written through.
TEST_F(CreateReplyFileTest, PassesOverLinksAndDirectories) {
  // The link's target does not exist. A check that follows links would call the name free, and
  // writing to it would create "elsewhere".
  scratch.MakeSymlink("USENET.$1", "elsewhere");
  scratch.MakeDirectory("USENET.$2");
  CreatedReply reply = CreateReplyFile(files, "", false, true, 1, "news");
  EXPECT_EQ(reply.name, "USENET.$3");
  EXPECT_FALSE(scratch.Exists("elsewhere"));
}

TEST_F(CreateReplyFileTest, AReplyNotWrittenWholeIsRemoved) {
  // The test and the file layer share this object, so a fault set later in the loop still reaches
  // the files.
  auto faults = std::make_shared<WriteFaults>();
  files.InjectFaults(faults);
  // A failed sync counts like a failed write: the data may not have reached the disk, so the file
  // must go and the caller gets the disk-full error.
  for (WriteFaults::Call call : {WriteFaults::Call::Write, WriteFaults::Call::Sync}) {
    faults->FailAt(call, 1);
    CreatedReply reply = CreateReplyFile(files, "", false, false, 1, "address\r\n");
    EXPECT_EQ(reply.error, dos_error::kDiskFull);
    // A partial file left behind would look like a finished reply and also take the name, pushing
    // the next round on to MAIL.$2.
    EXPECT_FALSE(scratch.Exists("MAIL.$1"));
  }
  CreatedReply reply = CreateReplyFile(files, "C:\\NONE\\", false, false, 1, "x");
  EXPECT_EQ(reply.error, dos_error::kPathNotFound);
}

}  // namespace
}  // namespace tolvar
