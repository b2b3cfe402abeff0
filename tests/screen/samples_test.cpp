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

}  // namespace
}  // namespace tolvar
