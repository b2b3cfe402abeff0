// The bundled samples read as the README says, with the settings file shipped beside them.
#include <gtest/gtest.h>

#include <string>

#include "start/startup.h"
#include "support/fake_programs.h"
#include "support/program_fixture.h"

namespace tolvar {
namespace {

TEST(Samples, TheDigestIsCutAtTheSeparatorOfTheShippedSettings) {
  testing::ProgramFixture f;
  for (const char* name : {"DIGEST.TXT", "tolvar.usr"})
    f.tree.WriteFile(name, testing::ReadFile(std::string(TOLVAR_SAMPLES) + "/" + name));
  // The format menu, the separator question of each of the two digests, then the first part.
  f.console.Type("<Enter>yy<Right>");
  EXPECT_THROW(RunTolvar(*f.program, {"C:\\DIGEST.TXT"}, ""), KeyScriptEnded);
  EXPECT_EQ(f.program->state.FuzzySeparator, std::string(30, '-'));
  EXPECT_EQ(f.Text(25, 1, 16), " Msg.# 2  of 9  ");
  EXPECT_EQ(f.Line(2), "From: Rauni Eskola <reskola@example.net>");
}

// The mbox sample is offered as Mail-fuzzy and read one item a message: the bounce with the
// returned message inside it, and the patch with its own postmark line quoted, are one each.
TEST(Samples, TheMailboxIsReadAsAnMbox) {
  testing::ProgramFixture f;
  f.tree.WriteFile("MAILBOX", testing::ReadFile(std::string(TOLVAR_SAMPLES) + "/MAILBOX"));
  f.console.Type("");
  EXPECT_THROW(RunTolvar(*f.program, {"C:\\MAILBOX"}, ""), KeyScriptEnded);
  EXPECT_EQ(f.Line(25),
            " Format: Mail-fuzzy,-Digest  Ok:[any key]   Toggle:[SPace]   Select new: [ESC]");
  f.console.Type("<Enter><Right>");
  EXPECT_THROW(RunTolvar(*f.program, {"C:\\MAILBOX"}, ""), KeyScriptEnded);
  EXPECT_EQ(f.Text(25, 1, 16), " Msg.# 2  of 5  ");
  EXPECT_EQ(f.Line(4), "Subject: Undelivered Mail Returned to Sender");
}

}  // namespace
}  // namespace tolvar
