#include "output/text_append.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/write_faults.h"
#include "support/scratch_directory.h"
#include "support/scratch_drive.h"

namespace tolvar {
namespace {

using Call = WriteFaults::Call;
using testing::ScratchDirectory;

// A sink that keeps what it is given.
struct Collected {
  std::string text;
  TextSink Sink() {
    return [this](std::string_view piece) {
      text += piece;
      return true;
    };
  }
};

TEST(WriteLines, MarkedLinesLoseTrailingBlanksQuotedLinesKeepThem) {
  const std::vector<std::string> lines{"a  ", "", " b ", "> quoted "};
  Collected marked, quoted;
  EXPECT_TRUE(WriteMarkedLines(LinesOf(lines), marked.Sink()));
  EXPECT_TRUE(WriteLines(LinesOf(lines), quoted.Sink()));
  EXPECT_EQ(marked.text, "a\r\n\r\n b\r\n> quoted\r\n");
  EXPECT_EQ(quoted.text, "a  \r\n\r\n b \r\n> quoted \r\n");
}

class StoredLinesTest : public testing::ScratchDriveTest {
 protected:
  std::string Stored(ItemPlace place) {
    Collected out;
    EXPECT_TRUE(WriteStoredLines(files, place, out.Sink()));
    return out.text;
  }
};

// Each line keeps its own end; the item stops before the next one, the last one at the end
// of the file (a last line without an end gets CR LF) or at a Ctrl+Z.
TEST_F(StoredLinesTest, LinesAsTheFileStoresThem) {
  const std::string first = "From a\r\nbody\nmore\r\n";
  scratch.WriteFile("BOX", first + "From b\r\nlast");
  const int64_t second = static_cast<int64_t>(first.size());
  EXPECT_EQ(Stored({"BOX", 0, second}), first);
  EXPECT_EQ(Stored({"BOX", second, kToEndOfFile}), "From b\r\nlast\r\n");
  EXPECT_EQ(Stored({"BOX", 0, 3}), "From a\r\n");  // the line that reaches the end is the last
  scratch.WriteFile("Z", "one\r\ntwo\r\n\x1ajunk");
  EXPECT_EQ(Stored({"Z", 0, kToEndOfFile}), "one\r\ntwo\r\n");
  Collected none;
  EXPECT_FALSE(WriteStoredLines(files, {"MISSING", 0, kToEndOfFile}, none.Sink()));
}

// Appended to its own file, a text that runs to the end stops at the length it had.
TEST_F(StoredLinesTest, AnItemAppendedToItsOwnFileEnds) {
  scratch.WriteFile("PAGE.HTM", "<p>one\r\n<p>two\r\n");
  const AppendResult result = AppendToFile(files, "PAGE.HTM", [this](const TextSink& sink) {
    return WriteStoredLines(files, {"PAGE.HTM", 0, kToEndOfFile}, sink);
  });
  EXPECT_EQ(result, AppendResult::kAppended);
  EXPECT_EQ(scratch.ReadFile("PAGE.HTM"), "<p>one\r\n<p>two\r\n<p>one\r\n<p>two\r\n");
}

class AppendToFileTest : public testing::ScratchDriveTest {
 protected:
  AppendToFileTest() {
    files.InjectFaults(faults);
    // Large enough to reach the file in several pieces.
    for (int i = 0; i < 6000; ++i) lines.push_back("line " + std::to_string(i) + " of the text");
  }
  AppendResult Append(std::string_view target) {
    return AppendToFile(files, target,
                        [this](const TextSink& sink) { return WriteLines(LinesOf(lines), sink); });
  }
  std::shared_ptr<WriteFaults> faults = std::make_shared<WriteFaults>();
  std::vector<std::string> lines;
};

TEST_F(AppendToFileTest, AddsAtTheEndOrCreates) {
  scratch.WriteFile("SAVE.TXT", "old\r\n");
  EXPECT_EQ(Append("SAVE.TXT"), AppendResult::kAppended);
  Collected all;
  WriteLines(LinesOf(lines), all.Sink());
  EXPECT_EQ(scratch.ReadFile("SAVE.TXT"), "old\r\n" + all.text);
  EXPECT_EQ(Append("C:\\NEW.TXT"), AppendResult::kAppended);
  EXPECT_EQ(scratch.ReadFile("NEW.TXT"), all.text);
}

// A write that fails at any step, or a sync that fails, leaves the target as it was.
TEST_F(AppendToFileTest, AFailedWriteCutsTheTargetBack) {
  scratch.WriteFile("SAVE.TXT", "old\r\n");
  ASSERT_EQ(Append("SAVE.TXT"), AppendResult::kAppended);
  const std::string before = scratch.ReadFile("SAVE.TXT");
  const int writes = faults->Count(Call::Write);
  ASSERT_GT(writes, 2);
  for (int n = 1; n <= writes; ++n) {
    faults->FailAt(Call::Write, n);
    EXPECT_EQ(Append("SAVE.TXT"), AppendResult::kCutBack) << n;
    EXPECT_EQ(scratch.ReadFile("SAVE.TXT"), before) << n;
    faults->Heal();
  }
  faults->FailAt(Call::Sync, 1);
  EXPECT_EQ(Append("SAVE.TXT"), AppendResult::kCutBack);
  EXPECT_EQ(scratch.ReadFile("SAVE.TXT"), before);
}

// A file beside its index is a mailbox: appended to under its dot-lock and an fcntl lock,
// and left alone while another program holds either.
TEST_F(AppendToFileTest, AMailfileIsAppendedToUnderTheMailboxLocks) {
  const auto appendWatchingLock = [this](std::string_view target, const char* lock) {
    bool locked = false;
    const AppendResult result = AppendToFile(files, target, [&](const TextSink& sink) {
      locked = scratch.Exists(lock) && scratch.ReadFile(lock) == std::to_string(getpid()) + "\n";
      return sink("new\r\n");
    });
    EXPECT_EQ(result, AppendResult::kAppended) << target;
    EXPECT_FALSE(scratch.Exists(lock)) << target;
    return locked;
  };
  scratch.WriteFile("BOX.TXT", "old\r\n");
  scratch.WriteFile("PLAIN.TXT", "old\r\n");
  scratch.WriteFile("BOX.T_X", "*index");
  EXPECT_TRUE(appendWatchingLock("BOX.TXT", "BOX.TXT.lock"));
  EXPECT_FALSE(appendWatchingLock("PLAIN.TXT", "PLAIN.TXT.lock"));
  const std::string before = scratch.ReadFile("BOX.TXT");

  const std::string liveHolder = std::to_string(getppid()) + "\n";
  scratch.WriteFile("BOX.TXT.lock", liveHolder);
  EXPECT_EQ(Append("BOX.TXT"), AppendResult::kLocked);
  EXPECT_EQ(scratch.ReadFile("BOX.TXT.lock"), liveHolder);
  std::filesystem::remove(scratch.Path("BOX.TXT.lock"));

  // A mail program's fcntl lock, held by a process of its own.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    const int fd = open(scratch.Path("BOX.TXT").c_str(), O_RDWR);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    if (fcntl(fd, F_SETLK, &lock) == 0 && write(ready[1], "x", 1) == 1) pause();
    _exit(1);
  }
  char taken = 0;
  ASSERT_EQ(read(ready[0], &taken, 1), 1);
  EXPECT_EQ(Append("BOX.TXT"), AppendResult::kLocked);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_FALSE(scratch.Exists("BOX.TXT.lock"));
  EXPECT_EQ(scratch.ReadFile("BOX.TXT"), before);
}

TEST_F(AppendToFileTest, ATargetThatCannotBeOpenedGetsNothing) {
  scratch.MakeDirectory("DIR");
  scratch.WriteFile("real", "real");
  scratch.MakeSymlink("LINK", "real");
  for (const char* target : {"DIR", "LINK", "C:\\NONE\\X", "Q:\\X"}) {
    EXPECT_EQ(Append(target), AppendResult::kNotOpened) << target;
    EXPECT_NE(TestAppendTarget(files, target), dos_error::kNone) << target;
  }
  EXPECT_EQ(scratch.ReadFile("real"), "real");
  EXPECT_EQ(TestAppendTarget(files, "TESTED"), dos_error::kNone);
  EXPECT_EQ(scratch.ReadFile("TESTED"), "");
}

}  // namespace
}  // namespace tolvar
