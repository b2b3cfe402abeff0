/*
 * Checks how DriveMap gets its drive roots, from environment variables or from Map calls, and how
 * Locate splits a host path into a drive letter and the rest.
 */
#include <gtest/gtest.h>

#include "platform/dos_files.h"
#include "support/scratch_directory.h"

namespace tolvar {
namespace {

using testing::ScratchDirectory;

TEST(DriveMap, FromEnvironmentDefaultsAndNormalises) {
  ScratchDirectory scratch;
  scratch.MakeDirectory("real");
  scratch.MakeSymlink("link", scratch.Path("real"));
  // TOLVAR_DRIVE_C is left unset here, which is what makes C: default to the host root.
  Environment env;
  env.Set("TOLVAR_DRIVE_D", scratch.Path("nowhere") + "///");
  env.Set("TOLVAR_DRIVE_E", "relative/dir");
  env.Set("TOLVAR_DRIVE_L", scratch.Path("link"));
  DriveMap drives = DriveMap::FromEnvironment(env);
  EXPECT_EQ(drives.Root('C'), "/");
  EXPECT_EQ(drives.Root('c'), "/");
  EXPECT_EQ(drives.Root('D'), scratch.Path("nowhere"));  // kept: may appear later
  EXPECT_EQ(drives.Root('E'), std::nullopt);             // relative: not ready
  EXPECT_EQ(drives.Root('L'), scratch.Path("real"));     // as the working directory reads
  EXPECT_EQ(drives.Root('A'), std::nullopt);
  EXPECT_EQ(drives.Root('1'), std::nullopt);
}

TEST(DriveMap, ARelativeDriveCIsNotReadyRatherThanTheHostRoot) {
  Environment env;
  // The default applies only when the variable is absent; a relative value leaves C: unmapped.
  env.Set("TOLVAR_DRIVE_C", "mail");
  EXPECT_EQ(DriveMap::FromEnvironment(env).Root('C'), std::nullopt);
}

TEST(DriveMap, LocatesOnTheLongestDirectoryComponentWise) {
  DriveMap drives;
  drives.Map('C', "/");
  drives.Map('d', "/home/me/");
  drives.Map('E', "/home/me/mail");
  drives.Map('F', "/home/me");  // same directory as D: the first letter names it
  using Located = std::optional<std::pair<char, std::string>>;
  // The first path lies below the roots of C:, D:, E: and F:, and E: wins as the deepest. In
  // /home/me/mailbox the last component is not mail, so D: takes it. Doubled slashes, "." and ".."
  // are folded before the comparison.
  EXPECT_EQ(drives.Locate("/home/me/mail/old/x"), (Located{{'E', "old/x"}}));
  EXPECT_EQ(drives.Locate("/home/me/mailbox"), (Located{{'D', "mailbox"}}));
  EXPECT_EQ(drives.Locate("/home/meX/y"), (Located{{'C', "home/meX/y"}}));
  EXPECT_EQ(drives.Locate("/home/me"), (Located{{'D', ""}}));
  EXPECT_EQ(drives.Locate("/home//me/./mail/../z"), (Located{{'D', "z"}}));
  EXPECT_EQ(drives.Locate("/"), (Located{{'C', ""}}));
  EXPECT_EQ(drives.Locate("home/me"), std::nullopt);
  // Mapping C: again replaces its root, which leaves /etc on no drive.
  drives.Map('C', "");
  EXPECT_EQ(drives.Locate("/etc"), std::nullopt);
}

}  // namespace
}  // namespace tolvar
