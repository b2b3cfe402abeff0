/*
 * Opens printer ports by name, writes to them and checks what arrives. A port is set by an
 * environment variable, TOLVAR_ and the port name, that holds either a file to append to or a "|"
 * and a command to feed. OpenPrinter returns no stream for a port that is not ready; errors that
 * appear later are reported by Write or Close. Close has to be called to learn whether a command
 * succeeded, but a dropped stream still delivers its text.
 */
#include "platform/devices.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/fake_programs.h"

namespace tolvar {
namespace {

using testing::ReadFile;
using testing::ScratchDirectory;
using testing::WriteFile;
using testing::WriteScript;

// Copies its standard input to $OUT, line by line, with shell built-ins only.
constexpr const char* kCapture =
    R"(while IFS= read -r line; do printf '%s\n' "$line"; done > "$OUT")";

class DevicesTest : public ::testing::Test {
 protected:
  DevicesTest() {
    // PATH holds nothing but the scratch directory, so a program such as lpr is found only when a
    // test puts it there. This is also why the capture script must do without outside programs.
    env.Set("PATH", dir.Root());
    env.Set("OUT", dir.Path("captured"));
    WriteScript(dir.Path("capture"), kCapture);
  }

  // Opens `port`, writes each line and closes; the result of Close.
  bool Print(std::string_view port, const std::vector<std::string>& lines) {
    // The Devices object is gone after this statement, so the stream must work without it. A new
    // one for each call also sees the variables set just before.
    std::unique_ptr<PrinterStream> printer = Devices(env).OpenPrinter(port);
    if (!printer) {
      // The ASSERT macros return without a value and cannot be used in a function that returns
      // bool.
      ADD_FAILURE() << port << " not ready";
      return false;
    }
    for (const std::string& line : lines) EXPECT_TRUE(printer->Write(line));
    return printer->Close();
  }

  ScratchDirectory dir;
  Environment env;
};

// The second Print opens the same file again and must add to it, not start it afresh.
TEST_F(DevicesTest, FilePortAppendsAndCreates) {
  WriteFile(dir.Path("lpt2.txt"), "old\r\n");
  env.Set("TOLVAR_LPT2", dir.Path("lpt2.txt"));
  env.Set("TOLVAR_COM3", dir.Path("new.txt"));
  EXPECT_TRUE(Print("LPT2:", {"one\r\n", "two\r\n"}));
  EXPECT_TRUE(Print("lpt2", {"three\r\n"}));
  EXPECT_EQ(ReadFile(dir.Path("lpt2.txt")), "old\r\none\r\ntwo\r\nthree\r\n");
  EXPECT_TRUE(Print("Com3:", {"x"}));
  EXPECT_EQ(ReadFile(dir.Path("new.txt")), "x");
}

// Case, outer blanks and one closing colon do not matter, but the number must be 1 to 4. Each port
// writes its own spelling to its own file, so a mix-up of ports would show in the contents.
TEST_F(DevicesTest, PortNames) {
  struct Case {
    const char* written;
    const char* port;
  };
  for (const Case& c : {Case{"LPT1", "LPT1"}, Case{"LPT2:", "LPT2"}, Case{"lpt3:", "LPT3"},
                        Case{"LPT4", "LPT4"}, Case{"COM1", "COM1"}, Case{"com2:", "COM2"},
                        Case{" COM3: ", "COM3"}, Case{"Com4", "COM4"}}) {
    env.Set(std::string("TOLVAR_") + c.port, dir.Path(c.port));
    EXPECT_TRUE(Print(c.written, {c.written}));
    EXPECT_EQ(ReadFile(dir.Path(c.port)), c.written);
  }
  for (const char* port :
       {"LPT5", "LPT0", "COM5", "PRN", "AUX", "LPT", "", ":", "LPT1::", "LPT 1", "LPT1:x"})
    EXPECT_EQ(Devices(env).OpenPrinter(port), nullptr) << port;
}

// A directory, a pipe without a reader, a file in a missing directory, an empty setting and a "|"
// without a command are all found out on opening, before any text is lost.
TEST_F(DevicesTest, UnusableTargetsAreNotReady) {
  std::filesystem::create_directory(dir.Path("sub"));
  mkfifo((dir.Path("fifo")).c_str(), 0600);  // no reader: must not wait for one
  for (std::string target :
       {dir.Root(), dir.Path("sub"), dir.Path("fifo"), dir.Path("missing/out.txt"), std::string(),
        std::string("|"), std::string("|   ")}) {
    env.Set("TOLVAR_LPT3", target);
    EXPECT_EQ(Devices(env).OpenPrinter("LPT3"), nullptr) << target;
  }
}

// The link is refused whether or not its target exists: an existing file gets nothing appended and
// a missing one is not created.
TEST_F(DevicesTest, APortNamedByASymbolicLinkIsNotReady) {
  WriteFile(dir.Path("victim"), "kept\r\n");
  std::filesystem::create_symlink(dir.Path("victim"), dir.Path("to-victim"));
  std::filesystem::create_symlink(dir.Path("made"), dir.Path("dangling"));
  for (const char* link : {"to-victim", "dangling"}) {
    env.Set("TOLVAR_LPT2", dir.Path(link));
    EXPECT_EQ(Devices(env).OpenPrinter("LPT2"), nullptr) << link;
  }
  EXPECT_EQ(ReadFile(dir.Path("victim")), "kept\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.Path("made")));
}

// The comparison is by file, not by name: a hard link to the output counts as the same file. A
// command's port answers false even for the file that the command itself writes.
TEST_F(DevicesTest, APortKnowsWhetherItWritesIntoAFile) {
  WriteFile(dir.Path("out"), "");
  WriteFile(dir.Path("other"), "");
  std::filesystem::create_hard_link(dir.Path("out"), dir.Path("same"));
  env.Set("TOLVAR_LPT1", dir.Path("out"));
  env.Set("TOLVAR_LPT2", "|capture");
  struct Case {
    const char* port;
    const char* file;
    bool into;
  };
  for (const Case& c : {Case{"LPT1", "out", true}, Case{"LPT1", "same", true},
                        Case{"LPT1", "other", false}, Case{"LPT2", "captured", false}}) {
    // The file must exist before it is opened below, since the command may not have created it by
    // then.
    WriteFile(dir.Path("captured"), "");
    std::unique_ptr<PrinterStream> printer = Devices(env).OpenPrinter(c.port);
    ASSERT_NE(printer, nullptr) << c.port;
    File file(open(dir.Path(c.file).c_str(), O_RDONLY | O_CLOEXEC));
    EXPECT_EQ(printer->WritesInto(file), c.into) << c.port << " " << c.file;
  }
}

TEST_F(DevicesTest, PipePortFeedsTheCommand) {
  env.Set("TOLVAR_COM1", "|capture");
  EXPECT_TRUE(Print("COM1", {"hello\r\n", "world\r\n"}));
  EXPECT_EQ(ReadFile(dir.Path("captured")), "hello\r\nworld\r\n");
}

// Opening succeeds even for a program that does not exist, because the command's fate is known
// only when it has ended. A bad exit status, an unknown program and death by a signal all make
// Close return false.
TEST_F(DevicesTest, FailingPipeCommandReportsOnClose) {
  for (const char* command : {"|capture; exit 2", "|no-such-printer-program", "|kill -TERM $$"}) {
    env.Set("TOLVAR_LPT4", command);
    std::unique_ptr<PrinterStream> printer = Devices(env).OpenPrinter("LPT4");
    ASSERT_NE(printer, nullptr) << command;
    // The result is not checked: it depends on whether the command has already ended.
    printer->Write("page\r\n");
    EXPECT_FALSE(printer->Close()) << command;
  }
}

TEST_F(DevicesTest, ReaderThatLeftGivesFalseNotSigpipe) {
  env.Set("TOLVAR_LPT2", "|exit 0");
  std::unique_ptr<PrinterStream> printer = Devices(env).OpenPrinter("LPT2");
  ASSERT_NE(printer, nullptr);
  // Up to 64 blocks of 64 KB make 4 MB, far more than a pipe holds by default, so a write must
  // meet the closed end even if the first ones succeed.
  std::string block(64 * 1024, 'x');
  bool written = true;
  for (int i = 0; i < 64 && written; ++i) written = printer->Write(block);
  EXPECT_FALSE(written);
  EXPECT_FALSE(printer->Write("more"));
  // The command ended with status 0, yet Close reports failure because text was lost.
  EXPECT_FALSE(printer->Close());
  sigset_t blocked, pending;
  // The signal must be neither left blocked nor left waiting, or it would affect later code in the
  // process.
  sigprocmask(SIG_BLOCK, nullptr, &blocked);
  sigpending(&pending);
  EXPECT_EQ(sigismember(&blocked, SIGPIPE), 0);
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

// The fallback to lpr belongs to LPT1 alone and needs the program on PATH: the port is not ready
// before the script is written and ready after it, while LPT2 stays unready.
TEST_F(DevicesTest, Lpt1UsesLprWhenNothingIsSet) {
  EXPECT_EQ(Devices(env).OpenPrinter("LPT1:"), nullptr);
  EXPECT_EQ(Devices(env).OpenPrinter("LPT2:"), nullptr);
  EXPECT_EQ(Devices(env).OpenPrinter("COM1:"), nullptr);
  WriteScript(dir.Path("lpr"), kCapture);
  EXPECT_TRUE(Print("LPT1:", {"to the spooler\r\n"}));
  EXPECT_EQ(ReadFile(dir.Path("captured")), "to the spooler\r\n");
  EXPECT_EQ(Devices(env).OpenPrinter("LPT2:"), nullptr);
}

TEST_F(DevicesTest, UnclosedPrinterFinishesWhenDropped) {
  env.Set("TOLVAR_LPT1", "|capture");
  // The stream is destroyed at the end of this statement. Its destructor must wait for the
  // command, as the file is read on the next line.
  Devices(env).OpenPrinter("LPT1")->Write("kept\r\n");
  EXPECT_EQ(ReadFile(dir.Path("captured")), "kept\r\n");
}

}  // namespace
}  // namespace tolvar
