// A file series made one Mailfile, with its date-named file and their fallback; the locks a
// rewrite takes and respects.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "rewrite/rewrite.h"
#include "support/lock_holder.h"
#include "support/rewrite_box.h"

namespace tolvar {
namespace {

using testing::Header;
using testing::NewsMail;
using testing::Record;
using testing::RewriteBox;

// A member without its "." line.
std::string Unended(int n) {
  std::string text = NewsMail(n);
  return text.substr(0, text.size() - 3);
}

// Three members of C:\S\ROUND.*, the second marked delete, on 2 March 2026.
RewriteRequest Series(RewriteBox& box, ListAction action) {
  box.tree.WriteFile("S/ROUND.1", Unended(1));
  box.tree.WriteFile("S/ROUND.2", NewsMail(2));
  box.tree.WriteFile("S/ROUND.3", NewsMail(3));
  RewriteRequest request;
  request.listAction = action;
  request.type = SourceType::Series;
  request.sourceFile = "C:\\S\\ROUND.3";
  request.series = {
      "C:\\S\\", SeriesMode::SameRoot, "ROUND", "3", {"ROUND.1", "ROUND.2", "ROUND.3"}};
  request.items = {{1, ItemMark::None}, {1, ItemMark::Delete}, {1, ItemMark::None}};
  request.nameDate = DosDateTime{2026, 3, 2};
  return request;
}

std::string JoinedSeries() { return Unended(1) + ".\r\n" + NewsMail(3); }

std::string JoinedSeriesIndex() {
  return Header("* " + std::to_string(JoinedSeries().size() + 1) +
                " Mail files in Dir C:\\S\\ - all: ROUND.*") +
         Record(1, "-.-", 1, 1, 1) +
         Record(static_cast<int64_t>(Unended(1).size()) + 4, "-.-", 2, 3, 2);
}

TEST(RewriteSeries, TheSeriesBecomesTheFirstFreeDateNamedMailfile) {
  RewriteBox box;
  RewriteRequest request = Series(box, ListAction::DropDeletedAndReload);
  box.tree.WriteFile("S/M_020326.0", "older");
  box.tree.WriteFile("S/M_020326.1_X", "an index left alone");  // its name is taken too
  const RewriteResult result = box.Run(request);
  ASSERT_EQ(result.outcome, RewriteOutcome::Done) << result.message;
  EXPECT_EQ(box.tree.ReadFile("S/M_020326.2"), JoinedSeries());
  EXPECT_EQ(box.tree.ReadFile("S/M_020326.2_X"), JoinedSeriesIndex());
  EXPECT_EQ(box.Names("S"),
            (std::vector<std::string>{"M_020326.0", "M_020326.1_X", "M_020326.2", "M_020326.2_X"}));
  EXPECT_EQ(result.SourceFile, "C:\\S\\M_020326.2");
  EXPECT_EQ(result.IndexFile, "C:\\S\\M_020326.2_X");
  EXPECT_EQ(result.next, AfterRewrite::ReadAgain);
  EXPECT_TRUE(result.seriesJoined);
}

// F3 and F7 go back to the directory listing, but the Mailfile made of the series stays.
TEST(RewriteSeries, ExitingKeepsTheNewMailfile) {
  RewriteBox box;
  const RewriteResult result = box.Run(Series(box, ListAction::DropDeletedAndLeave));
  ASSERT_EQ(result.outcome, RewriteOutcome::Done) << result.message;
  EXPECT_EQ(box.tree.ReadFile("S/M_020326.0"), JoinedSeries());
  EXPECT_EQ(result.SourceFile, "");
  EXPECT_EQ(result.FileSpec, "C:\\S\\*.*");
  EXPECT_EQ(result.next, AfterRewrite::Leave);
}

// All ten date names taken: the fallback names, said so; those taken too: nothing is
// written, and no file already there is replaced or removed.
TEST(RewriteSeries, TakenNamesFallBackToNewmailsButNeverReplaceIt) {
  RewriteBox box;
  auto keepFirstAndLast = [&box] {
    RewriteRequest request = Series(box, ListAction::OnlyKeptAndReload);
    request.items = {{1, ItemMark::Keep}, {1, ItemMark::None}, {1, ItemMark::Keep}};
    return request;
  };
  for (int n = 0; n <= 9; ++n) box.tree.WriteFile("S/M_020326." + std::to_string(n), "taken");
  RewriteResult result = box.Run(keepFirstAndLast());
  ASSERT_EQ(result.outcome, RewriteOutcome::Done);
  EXPECT_EQ(result.message,
            "Names <M_ddmmyy.N_X> not free: files are named NEWMAILS.$$$, NEWMAILS.$_X !!");
  EXPECT_EQ(box.tree.ReadFile("S/NEWMAILS.$$$"), JoinedSeries());
  EXPECT_EQ(result.SourceFile, "C:\\S\\NEWMAILS.$$$");
  EXPECT_EQ(result.IndexFile, "C:\\S\\NEWMAILS.$_X");

  const RewriteRequest again = keepFirstAndLast();
  const std::vector<std::string> names = box.Names("S");
  result = box.Run(again);
  EXPECT_EQ(result.outcome, RewriteOutcome::Failed);
  EXPECT_EQ(result.message, "Names <M_ddmmyy.N_X> and NEWMAILS.$$$ are all taken: nothing written");
  EXPECT_EQ(box.Names("S"), names);
  EXPECT_EQ(box.tree.ReadFile("S/NEWMAILS.$$$"), JoinedSeries());
}

// A member that changes while the series is copied is not removed with the others.
TEST(RewriteSeries, AMemberChangedMeanwhileIsKept) {
  RewriteBox box;
  RewriteRequest request = Series(box, ListAction::DropDeletedAndReload);
  request.progress = [&box](int64_t, int64_t) {
    box.tree.WriteFile("S/ROUND.3", NewsMail(3) + "more mail");
  };
  const RewriteResult result = box.Run(request);
  ASSERT_EQ(result.outcome, RewriteOutcome::Done);
  EXPECT_EQ(box.tree.ReadFile("S/M_020326.0"), JoinedSeries());
  EXPECT_EQ(result.message, "1 series file(s) kept: changed meanwhile, or not removable");
  EXPECT_EQ(box.Names("S"), (std::vector<std::string>{"M_020326.0", "M_020326.0_X", "ROUND.3"}));
}

// A mail program's dot-lock or fcntl lock keeps the rewrite off; a dot-lock left by a program
// that is gone is taken over at once, one that names no process once it is old; the rewrite's
// own lock is there while it runs and gone after.
TEST(RewriteLocks, TheRewriteTakesTheMailboxLocksAndRespectsOthers) {
  auto mailfile = [](RewriteBox& box, ListAction action = ListAction::DropDeletedAndReload) {
    RewriteRequest request = box.WriteMailfile(
        "M.TXT", "M.T_X", {{NewsMail(1), 1, ItemMark::Delete}, {NewsMail(2), 2, ItemMark::Keep}},
        action);
    request.joinTarget = "C:\\T.TXT";
    return request;
  };
  {
    RewriteBox box;
    const RewriteRequest request = mailfile(box);
    const std::string liveHolder = std::to_string(getppid()) + "\n";
    box.tree.WriteFile("M.TXT.lock", liveHolder);
    const RewriteResult result = box.Run(request);
    EXPECT_EQ(result.outcome, RewriteOutcome::Refused);
    EXPECT_EQ(result.message, "M.TXT is locked by another program: nothing written");
    EXPECT_EQ(box.tree.ReadFile("M.TXT.lock"), liveHolder);
  }
  for (const auto& [left, age] : {std::pair{std::to_string(testing::EndedProcess()) + "\n", 0},
                                  std::pair{std::string("locked\n"), 600}}) {
    RewriteBox box;
    RewriteRequest request = mailfile(box);
    box.tree.WriteFile("M.TXT.lock", left);
    if (age > 0) box.tree.SetModified("M.TXT.lock", std::time(nullptr) - age);
    std::string lockWhileRunning;
    request.progress = [&](int64_t, int64_t) {
      lockWhileRunning = box.tree.ReadFile("M.TXT.lock");
    };
    EXPECT_EQ(box.Run(request).outcome, RewriteOutcome::Done) << left;
    EXPECT_EQ(lockWhileRunning, std::to_string(getpid()) + "\n") << left;
    EXPECT_FALSE(box.tree.Exists("M.TXT.lock")) << left;
  }
  {
    RewriteBox box;
    const RewriteRequest request = mailfile(box);
    const int fd = open(box.tree.Path("M.TXT").c_str(), O_RDWR);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    ASSERT_EQ(fcntl(fd, F_SETLK, &lock), 0);
    const RewriteResult result = box.Run(request);
    EXPECT_EQ(result.outcome, RewriteOutcome::Refused);
    EXPECT_EQ(result.message, "M.TXT is locked by another program: nothing written");
    close(fd);
    EXPECT_FALSE(box.tree.Exists("M.TXT.lock"));
  }
  {
    RewriteBox box;
    const RewriteRequest request = mailfile(box, ListAction::ExtractKeptAndReload);
    box.tree.WriteFile("T.TXT.lock", "");
    const RewriteResult result = box.Run(request);
    EXPECT_EQ(result.outcome, RewriteOutcome::Refused);
    EXPECT_EQ(result.message, "T.TXT is locked by another program: nothing joined");
    EXPECT_FALSE(box.tree.Exists("T.TXT"));
  }
}

}  // namespace
}  // namespace tolvar
