/*
 * Reads scratch files through LineReader and compares the text, ending and following offset of
 * each line with the expected ones. ReadAll does the work for the tables: it opens the content,
 * seeks, joins parts into lines and checks the reader's limits on the way, leaving the last offset
 * in the fixture's finalPosition. Contents are read again with other buffer sizes and other
 * kernels, since neither may change where a line ends. Later tests drive the reader directly to
 * pass over lines, to cut a huge line and to meet a read error.
 */
#include "platform/line_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include "support/scratch_directory.h"
#include "support/stop_kernels.h"

namespace tolvar {
namespace {

using testing::ScratchDirectory;

struct Line {
  std::string text;
  std::string ending;
  int64_t nextPosition;
  bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Line& line) {
  // PrintToString escapes control bytes, so a stray CR or NUL can be seen in a failure message.
  return out << "{" << ::testing::PrintToString(line.text) << ", "
             << ::testing::PrintToString(line.ending) << ", " << line.nextPosition << "}";
}

class LineReading : public ::testing::Test {
 protected:
  File Open(std::string_view content) {
    // The name is the same for each call, so a file must be finished with before the next Open.
    scratch.WriteFile("text", content);
    return File(open(scratch.Path("text").c_str(), O_RDONLY | O_CLOEXEC));
  }

  // Parts are joined into their lines; no part is longer than the buffer.
  std::vector<Line> ReadAll(std::string_view content, size_t bufferSize, int64_t start = 0,
                            LongLines longLines = LongLines::Parts,
                            StopKernel kernel = FastestStopKernel()) {
    File file = Open(content);
    // Has to come before the reader is made, which counts its positions from where the file
    // stands.
    EXPECT_TRUE(file.Seek(start));
    LineReader reader(file, longLines, bufferSize, kernel);
    const size_t capacity = reader.BufferCapacity();
    std::vector<Line> lines;
    std::string text, part, ending;
    while (reader.Next(part, &ending)) {
      // A buffer size of 1 still gives room for 2 bytes.
      EXPECT_LE(part.size(), std::max<size_t>(bufferSize, 2));
      text += part;
      // The ending and position belong to the whole line, so they are taken only with its last
      // part.
      if (reader.LineGoesOn()) {
        EXPECT_EQ(longLines, LongLines::Parts);
        continue;
      }
      lines.push_back({text, ending, reader.Position()});
      text.clear();
    }
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(reader.Next(part, &ending));  // stays at the end
    EXPECT_FALSE(reader.Failed());
    EXPECT_LE(reader.BufferCapacity(), capacity + std::max<size_t>(bufferSize, 2));
    // Overwritten by each call, so it has to be checked or saved before the next ReadAll.
    finalPosition = reader.Position();
    return lines;
  }

  ScratchDirectory scratch;
  int64_t finalPosition = -1;
};

TEST_F(LineReading, EndingsPositionsAndCtrlZAtEveryBufferSize) {
  struct Case {
    std::string content;
    std::vector<Line> lines;
    int64_t end;
  };
  // A lone CR ends a line as well: "\r\r\n\n" is three empty lines ending at 1, 3 and 4. Ctrl+Z
  // ends the file and is not passed, so "abc", Ctrl+Z, "def" leaves the position at 3. The last
  // content has an explicit length because it holds NUL bytes.
  const std::vector<Case> cases = {
      {"a\r\nb\nc\rd", {{"a", "\r\n", 3}, {"b", "\n", 5}, {"c", "\r", 7}, {"d", "", 8}}, 8},
      {"\r\n\r\n", {{"", "\r\n", 2}, {"", "\r\n", 4}}, 4},
      {"\n\r", {{"", "\n", 1}, {"", "\r", 2}}, 2},
      {"\r\r\n\n", {{"", "\r", 1}, {"", "\r\n", 3}, {"", "\n", 4}}, 4},
      {"one\r", {{"one", "\r", 4}}, 4},
      {"abc\x1a"
       "def\n",
       {{"abc", "", 3}},
       3},
      {"abc\n\x1a"
       "def",
       {{"abc", "\n", 4}},
       4},
      {"abc\r\x1a\n", {{"abc", "\r", 4}}, 4},
      {"\x1a", {}, 0},
      {"", {}, 0},
      {std::string("a\0b\xff\x7f\n\0", 7),
       {{std::string("a\0b\xff\x7f", 5), "\n", 6}, {std::string("\0", 1), "", 7}},
       7},
  };
  for (size_t bufferSize : {1, 2, 3, 5, 64 * 1024}) {
    for (const Case& c : cases) {
      EXPECT_EQ(ReadAll(c.content, bufferSize), c.lines)
          << ::testing::PrintToString(c.content) << " buffer " << bufferSize;
      EXPECT_EQ(finalPosition, c.end) << ::testing::PrintToString(c.content);
      // Cut: the same lines and positions, each line cut to the buffer.
      std::vector<Line> cut = c.lines;
      // Text is all that cutting changes; the ending and offset are those of the full line. With
      // buffer 2, "one" becomes "on" but the next position is still 4.
      for (Line& line : cut)
        line.text.resize(std::min(line.text.size(), std::max<size_t>(bufferSize, 2)));
      EXPECT_EQ(ReadAll(c.content, bufferSize, 0, LongLines::Cut), cut)
          << ::testing::PrintToString(c.content) << " buffer " << bufferSize;
      EXPECT_EQ(finalPosition, c.end) << ::testing::PrintToString(c.content);
    }
  }
}

TEST_F(LineReading, CrLfSplitAcrossEveryBufferBoundary) {
  // Lines of growing length put the CR LF pair at every offset of a 4-byte buffer.
  std::string content;
  std::vector<Line> expected;
  for (int length = 0; length < 9; ++length) {
    content += std::string(static_cast<size_t>(length), 'x') + "\r\n";
    // The size after the append is the offset of the next line: 2 for the empty line, then 5 for
    // "x".
    expected.push_back({std::string(static_cast<size_t>(length), 'x'), "\r\n",
                        static_cast<int64_t>(content.size())});
  }
  EXPECT_EQ(ReadAll(content, 4), expected);
}

// Each kernel that finds line ends gives the lines the scalar one gives.
TEST_F(LineReading, EveryWayOfFindingLineEndsReadsTheSameLines) {
  // 0x8a, 0x8d and 0x9a are LF, CR and Ctrl+Z with the high bit set, so a kernel that ignored that
  // bit would stop at them. The length is given because of the NUL bytes.
  std::vector<std::string> contents = {
      "",
      "a last line without an end",
      "ends\n\x1a after a Ctrl+Z",
      std::string("\x80\x8a\x8d\x9a\xff\0\n\0\r\x8a\x1b\x0b\r\n\xe2\x80\xa8", 17),
  };
  // Line ends at every offset of a 64-byte block, with each kind of ending.
  std::string offsets;
  const char* const endings[] = {"\n", "\r\n", "\r"};
  for (size_t length = 0; length <= 2 * kStopBlock + 1; ++length)
    offsets += std::string(length, static_cast<char>('a' + length % 26)) + endings[length % 3];
  contents.push_back(offsets);
  // A CR LF pair split across each block edge, and a lone CR or a Ctrl+Z at one.
  for (size_t edge : {kStopBlock - 1, 2 * kStopBlock - 1, 4 * kStopBlock - 1}) {
    for (std::string_view end : {"\r\n", "\r", "\n", "\x1a"}) {
      std::string content(edge, 'x');
      content += end;
      content += std::string(kStopBlock, 'y');
      contents.push_back(content);
      // Cut after the first byte of the ending, the file stops at the edge; for CR LF this leaves
      // a CR with nothing behind it.
      contents.push_back(content.substr(0, edge + 1));
    }
  }
  for (const std::string& content : contents) {
    for (size_t bufferSize : {1, 2, 3, 16, 63, 64, 65, 64 * 1024}) {
      for (LongLines longLines : {LongLines::Parts, LongLines::Cut}) {
        const std::vector<Line> scalar =
            ReadAll(content, bufferSize, 0, longLines, StopKernel::Scalar);
        const int64_t scalarEnd = finalPosition;
        for (StopKernel kernel : AvailableStopKernels()) {
          EXPECT_EQ(ReadAll(content, bufferSize, 0, longLines, kernel), scalar)
              << ::testing::PrintToString(content) << " kernel " << testing::KernelName(kernel)
              << " buffer " << bufferSize;
          EXPECT_EQ(finalPosition, scalarEnd);
        }
      }
    }
  }
}

// Lines passed over before each line read are the lines plain reading gives there: whole, not
// beginning with ".", ended by LF or CR LF; the lines read after them are the same as well.
TEST_F(LineReading, LinesPassedOverAreTheLinesReadingWouldGive) {
  std::vector<std::string> contents = {
      "",
      "no end",
      ".\r\n",
      "a\r\n.\r\nb\n..\nc\r.\r\nd\x1a\ne\n",
      std::string(200, 'x') + "\r\n.\r\n" + std::string(70000, 'y') + "\n.",
  };
  std::string mail;
  for (int item = 0; item < 40; ++item) {
    mail += "From: a\r\nSubject: s\r\n\r\n";
    for (int line = 0; line < item * 7; ++line)
      mail += std::string(static_cast<size_t>(line % 90), static_cast<char>('a' + line % 26)) +
              (line % 5 == 0 ? "\n" : "\r\n");
    mail += item % 3 ? ".\r\n" : "..\r\n.x\r\n\r.\r\n";
  }
  contents.push_back(mail);
  for (const std::string& content : contents) {
    for (size_t bufferSize : {1, 7, 64, 100, 4096, 64 * 1024}) {
      // Cut, as in the reader below, so that `at` indexes the same lines in both.
      const std::vector<Line> plain = ReadAll(content, bufferSize, 0, LongLines::Cut);
      for (StopKernel kernel : AvailableStopKernels()) {
        File file = Open(content);
        LineReader reader(file, LongLines::Cut, bufferSize, kernel);
        size_t at = 0;  // in `plain`
        std::string line, ending;
        for (;;) {
          // May pass no line at all; the Next that follows then moves the loop on, past the "."
          // line or whatever else stopped it.
          const int64_t passed = reader.PassLinesUpTo('.');
          ASSERT_LE(at + static_cast<size_t>(passed), plain.size());
          for (const size_t end = at + static_cast<size_t>(passed); at < end; ++at) {
            EXPECT_FALSE(plain[at].text.starts_with('.')) << plain[at];
            EXPECT_TRUE(plain[at].ending == "\n" || plain[at].ending == "\r\n") << plain[at];
          }
          if (at > 0) {
            EXPECT_EQ(reader.Position(), plain[at - 1].nextPosition);
          }
          if (!reader.Next(line, &ending)) break;
          ASSERT_LT(at, plain.size());
          EXPECT_EQ((Line{line, ending, reader.Position()}), plain[at]);
          ++at;
        }
        // Each line was either passed over or read, none twice and none left out.
        EXPECT_EQ(at, plain.size()) << "buffer " << bufferSize;
      }
    }
  }
}

TEST_F(LineReading, PositionsCountFromWhereTheFileStands) {
  // Positions are offsets in the file, not from the start of reading: 5 + 4 + 2 = 11.
  EXPECT_EQ(ReadAll("skip\nnext\r\nlast", 3, 5),
            (std::vector<Line>{{"next", "\r\n", 11}, {"last", "", 15}}));
}

TEST_F(LineReading, AHugeLineCostsNoMoreThanTheBuffer) {
  std::string huge(3 * 1000 * 1000, 'h');
  huge[1234567] = '\0';
  const std::string content = huge + "\r\nend";
  const int64_t afterHuge = static_cast<int64_t>(huge.size()) + 2;
  // ReadAll checks that no part passes the buffer and that the buffer does not grow.
  EXPECT_EQ(ReadAll(content, 4096),
            (std::vector<Line>{{huge, "\r\n", afterHuge}, {"end", "", afterHuge + 3}}));
  EXPECT_EQ(
      ReadAll(content, 4096, 0, LongLines::Cut),
      (std::vector<Line>{{huge.substr(0, 4096), "\r\n", afterHuge}, {"end", "", afterHuge + 3}}));

  // Without a line end at all, and at the default buffer size.
  File file = Open(huge);
  // By default the reader cuts: one view has the first kDefaultBufferSize bytes, yet the position
  // is already at the end of the line, and the next call finds nothing.
  LineReader reader(file);
  const size_t capacity = reader.BufferCapacity();
  std::string_view line;
  ASSERT_TRUE(reader.NextView(line));
  EXPECT_EQ(line, std::string_view(huge).substr(0, LineReader::kDefaultBufferSize));
  EXPECT_EQ(reader.Position(), static_cast<int64_t>(huge.size()));
  EXPECT_FALSE(reader.NextView(line));
  EXPECT_LE(reader.BufferCapacity(), capacity + LineReader::kDefaultBufferSize);
}

TEST_F(LineReading, EndingIsOptional) {
  File file = Open("a\r\nb");
  LineReader reader(file);
  std::string line;
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line, "a");
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line, "b");
  EXPECT_FALSE(reader.Next(line));
  // At the end the string is emptied, so the last line doesn't linger in it.
  EXPECT_EQ(line, "");
}

TEST_F(LineReading, AReadErrorEndsAndIsReported) {
  // A directory can be opened for reading, but read fails on it, so the error comes up inside the
  // reader. Next returns false as at a plain end of file; Failed is what tells the two apart.
  File directory(open(scratch.Root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  LineReader reader(directory);
  std::string line;
  EXPECT_FALSE(reader.Next(line));
  EXPECT_TRUE(reader.Failed());
}

}  // namespace
}  // namespace tolvar
