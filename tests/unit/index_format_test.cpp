/*
 * Pins down the text layout of an index, from single fields through whole lines to file lengths
 * and offsets. The field functions turn remembered header lines into columns of fixed width, the
 * line functions join these to 80 characters, and the reading functions take sizes, positions and
 * marks back out. Fixed widths carry the whole format, because a record is found by multiplying
 * its item number, not by searching. Inputs that do not fit are therefore cut, padded or replaced,
 * while the readers return nothing for text they cannot accept.
 */
#include "mailfile/index_format.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tolvar {
namespace {

struct FieldCase {
  std::string line;
  std::string field;
};

// Eleven characters are taken from the first digit on, trailing blanks are dropped, and the rest
// is pushed to the right. "4 Mar 2023 10:22" gives "4 Mar 2023 " and then " 4 Mar 2023". The order
// matters for "1 2         x", where the x lies beyond the cut and must not appear. Without a
// digit the field is blank.
TEST(IndexFields, DateIsTheElevenCharactersFromTheFirstDigitRightAligned) {
  for (const FieldCase& c : std::vector<FieldCase>{
           {"Date: Tue, 14 Mar 2023 10:22:01 +0100", "14 Mar 2023"},
           {"Date: Sat, 4 Mar 2023 10:22:01 +0100", " 4 Mar 2023"},
           {"Date: Mon, 3 Jan 99 10:00", "3 Jan 99 10"},
           {"Date:   2023-03-14T10:22:01Z", "2023-03-14T"},
           {"Date: Mon, 3 Jan", "      3 Jan"},
           {"Date: 12 May 2001   ", "12 May 2001"},
           {"Date: 1 2         x", "        1 2"},  // cut first, then trimmed
           {"Date:7", "          7"},
           {"Date: tomorrow", "           "},
           {"Date:", "           "},
           {"", "           "},
       }) {
    EXPECT_EQ(DateField(c.line), c.field) << c.line;
  }
}

// Blanks after the keyword are skipped, and none are required. The text is then fitted to 27
// columns for the sender and 69 for the subject.
TEST(IndexFields, SenderAndSubjectAreCutOrPaddedAfterTheirKeyword) {
  EXPECT_EQ(SenderField("From: Ann <ann@x.org>"), "Ann <ann@x.org>            ");
  EXPECT_EQ(SenderField("From:Ann"), "Ann                        ");
  EXPECT_EQ(SenderField("From:    A very long sender name that goes on"),
            "A very long sender name tha");
  EXPECT_EQ(SenderField(""), std::string(27, ' '));
  EXPECT_EQ(SubjectField("Subject:   Re: hello"), "Re: hello" + std::string(60, ' '));
  EXPECT_EQ(SubjectField("Subject: " + std::string(70, 'x')), std::string(69, 'x'));
  EXPECT_EQ(SubjectField(""), std::string(69, ' '));
}

// The fallback keeps the whole line, keyword included, behind "Newsgr.:", so 19 of the 27 columns
// remain for it. A To line with nothing but blanks counts as absent, and with both lines absent
// the label is left out too.
TEST(IndexFields, RecipientFallsBackToTheNewsgroupsLine) {
  struct Case {
    std::string to, newsgroups, field;
  };
  for (const Case& c : std::vector<Case>{
           {"To: Bob <bob@y.org>", "", "Bob <bob@y.org>            "},
           {"To:    Bob", "Newsgroups: comp.lang.c", "Bob                        "},
           {"", "Newsgroups: comp.lang.c", "Newsgr.:Newsgroups: comp.la"},
           {"To:      ", "Newsgroups: a.b", "Newsgr.:Newsgroups: a.b    "},
           {"", "", std::string(27, ' ')},
           {"To: " + std::string(40, 'r'), "", std::string(27, 'r')},
       }) {
    EXPECT_EQ(RecipientField(c.to, c.newsgroups), c.field) << c.to << "|" << c.newsgroups;
  }
}

TEST(IndexFields, MarkCodes) {
  const std::pair<ItemMark, std::string> codes[] = {
      {ItemMark::None, "-.-"},
      {ItemMark::Delete, "-d-"},
      {ItemMark::Keep, "-*-"},
      {ItemMark::Replied, "-r-"},
  };
  // Writing and reading must be exact inverses, or marks would change when an index is saved and
  // loaded again.
  for (const auto& [mark, code] : codes) {
    EXPECT_EQ(MarkCode(mark), code);
    EXPECT_EQ(MarkOfCode(code), mark);
  }
  // A value that is none of the four, as a damaged table could hold.
  EXPECT_EQ(MarkCode(static_cast<ItemMark>(4)), "-.-");
  EXPECT_EQ(MarkCode(static_cast<ItemMark>(-1)), "-.-");
  // An unknown code yields no value instead of None, which lets a load tell "no mark" from "not
  // understood" and keep the mark already in its table.
  for (const char* other : {"", "-D-", "***", "-x-", "-.- "}) EXPECT_FALSE(MarkOfCode(other));
}

// A position outside eight digits is written as zeros, keeping the width. LoadIndex refuses
// position 0, so such a record does not pass for a real one.
TEST(IndexRecords, PositionsAreEightDigitsAndNeverSpill) {
  EXPECT_EQ(PositionField(1), "00000001");
  EXPECT_EQ(PositionField(32768), "00032768");
  EXPECT_EQ(PositionField(kMaxIndexedPosition), "99999999");
  EXPECT_EQ(PositionField(kMaxIndexedPosition + 1), "00000000");
  EXPECT_EQ(PositionField(-5), "00000000");
}

TEST(IndexRecords, LinesHoldTheFieldsInTheirColumns) {
  RememberedHeaders h;
  h.from = "From: Ann <ann@x.org>";
  h.to = "To: Bob <bob@y.org>";
  h.subject = "Subject: Lunch";
  h.date = "Date: Tue, 14 Mar 2023 10:22:01 +0100";
  const std::string line1 = RecordLine1(40123, ItemMark::Keep, h);
  EXPECT_EQ(line1,
            "00040123 -*- 14 Mar 2023 Ann <ann@x.org>             Bob <bob@y.org>            ");
  const std::string line2 = RecordLine2(7, 123, h);
  EXPECT_EQ(line2, "0007   123 Lunch" + std::string(64, ' '));
}

// One line of another length would shift every record after it away from its computed offset, so
// the width has to hold even for a mark of 9 or an item number of five digits.
TEST(IndexRecords, EveryLineIsEightyCharactersWhateverTheInput) {
  RememberedHeaders empty;
  RememberedHeaders huge;
  huge.from = "From: " + std::string(300, 'f');
  huge.to = "To: " + std::string(300, 't');
  huge.subject = "Subject: " + std::string(300, 's');
  huge.date = "Date: " + std::string(300, '9');
  for (const RememberedHeaders* h : {&empty, &huge}) {
    EXPECT_EQ(RecordLine1(1, ItemMark::None, *h).size(), 80u);
    EXPECT_EQ(RecordLine1(int64_t{1} << 40, static_cast<ItemMark>(9), *h).size(), 80u);
    EXPECT_EQ(RecordLine2(1, 0, *h).size(), 80u);
    EXPECT_EQ(RecordLine2(12345, int64_t{1} << 40, *h).size(), 80u);
  }
}

TEST(IndexRecords, LineCountsAreCappedToTheirField) {
  struct Case {
    int64_t count;
    std::string field;
  };
  for (const Case& c : std::vector<Case>{{0, "    0"},
                                         {7, "    7"},
                                         {32767, "32767"},
                                         {32768, "32768"},
                                         {99999, "99999"},
                                         {100000, "99999"},
                                         {5000000000, "99999"},
                                         {-3, "    0"}}) {
    const std::string line2 = RecordLine2(12, c.count, RememberedHeaders{});
    // The first 11 columns are the item number padded with zeros, a blank, the count padded with
    // blanks, and a blank.
    EXPECT_EQ(line2.substr(0, 11), "0012 " + c.field + " ") << c.count;
  }
}

TEST(IndexHeaders, HoldTheSizeAndTheNameInEightyCharacters) {
  EXPECT_EQ(NewsMailIndexHeader(12345, "C:\\MAIL\\INBOX.TXT"),
            "* 12345 News/Mail in File C:\\MAIL\\INBOX.TXT" + std::string(37, ' '));
  EXPECT_EQ(FuzzyIndexHeader(7, "C:\\D.TXT"),
            "* 7 Digest/Mails in File C:\\D.TXT" + std::string(47, ' '));
  EXPECT_EQ(SeriesIndexHeader("C:\\MAIL\\", "MAIL.*"),
            "**** Mail files in Dir C:\\MAIL\\ - all: MAIL.*" + std::string(35, ' '));
  // "* 99999999 News/Mail in File " fills 29 columns, so 51 characters of the name survive; the
  // size comes first and is never what gets cut.
  const std::string longName = "C:\\" + std::string(100, 'N');
  const std::string cut = NewsMailIndexHeader(99999999, longName);
  EXPECT_EQ(cut.size(), 80u);
  EXPECT_EQ(cut.substr(0, 30), "* 99999999 News/Mail in File C");
}

// Blanks may stand before the star and before the number, but one must follow it, so a number cut
// off at the end of the line is not taken for a size. Eighteen digits always fit into int64_t;
// nineteen may not, and are refused by their count even where the value would fit. A series header
// has no number after its first star and gives none.
TEST(IndexHeaders, RecordedSizeIsTheNumberAfterTheStar) {
  struct Case {
    std::string line;
    std::optional<int64_t> size;
  };
  for (const Case& c : std::vector<Case>{
           {NewsMailIndexHeader(12345, "C:\\MAIL\\INBOX.TXT"), 12345},
           {FuzzyIndexHeader(0, "X"), 0},
           {"   * 12 x", 12},
           {"*12 x", 12},
           {"*    7 rest", 7},
           {"* 123456789012345678 x", 123456789012345678},
           {"* 1234567890123456789 x", std::nullopt},  // beyond 18 digits
           {"* 12345", std::nullopt},                  // no blank after the number
           {"* 12a x", std::nullopt},
           {"* -5 x", std::nullopt},
           {"*  x", std::nullopt},
           {"x 1 y", std::nullopt},
           {"", std::nullopt},
           {SeriesIndexHeader("C:\\MAIL\\", "*.*"), std::nullopt},
       }) {
    EXPECT_EQ(RecordedSize(c.line), c.size) << c.line;
  }
}

// All eight columns must be digits: a blank, a sign or a shorter line gives no position, though
// nothing has to follow the eighth digit.
TEST(IndexRecords, PositionIsReadFromTheFirstEightColumns) {
  EXPECT_EQ(RecordPosition("00000001 -.- x"), 1);
  EXPECT_EQ(RecordPosition("99999999"), 99999999);
  EXPECT_EQ(RecordPosition("00032768 -d-"), 32768);
  for (const char* bad : {"0000012x -.-", " 0000001 -.-", "1234567", "", "-0000001 x"})
    EXPECT_FALSE(RecordPosition(bad)) << bad;
}

// A valid length is 82 + 164 * n. A single extra line of 82 bytes is half a record and is refused,
// as is anything shorter than the header.
TEST(IndexGeometry, LengthsAndOffsets) {
  EXPECT_EQ(IndexRecordCount(82), 0);
  EXPECT_EQ(IndexRecordCount(82 + 164), 1);
  EXPECT_EQ(IndexRecordCount(82 + 164 * 300), 300);
  for (int64_t bad : {int64_t{-82}, int64_t{0}, int64_t{81}, int64_t{83}, int64_t{82 + 82},
                      int64_t{82 + 164 * 3 + 82}})
    EXPECT_FALSE(IndexRecordCount(bad)) << bad;
  // From item 200 on the records lie beyond 32767.
  EXPECT_LT(RecordOffset(200), 32767);
  EXPECT_GT(RecordOffset(201), 32767);
  for (int item : {1, 200, 201, 1024}) {
    // Offsets count from 0: for item 1 the code lies at 91, behind the header's 82 bytes and 9
    // columns of position and blank, which is 164 - 72 = 92 when counted from 1.
    EXPECT_EQ(MarkCodeOffset(item) + 1, 164 * item - 72) << item;  // 1-based position
    EXPECT_EQ(IndexLength(item), 82 + 164 * item);
  }
}

TEST(IndexLines, FirstLineAndLineEnds) {
  EXPECT_EQ(FirstLineOf("* 1 x\r\nrest"), "* 1 x");
  EXPECT_EQ(FirstLineOf("* 1 x\nrest"), "* 1 x");
  // The literal is split because \x takes in every hex digit that follows, and c and d are hex
  // digits.
  EXPECT_EQ(FirstLineOf("ab\x1a"
                        "cd"),
            "ab");
  EXPECT_EQ(FirstLineOf("no end"), "no end");
  const std::string line = std::string(80, 'a') + "\r\n";
  // Each 82-byte line must have CR at offset 80 and LF at 81. The last case has the right length
  // and a final LF, but an a where the CR belongs.
  EXPECT_TRUE(HasIndexLineEnds(line + line));
  EXPECT_TRUE(HasIndexLineEnds(""));
  EXPECT_FALSE(HasIndexLineEnds(line + line.substr(0, 81)));
  EXPECT_FALSE(HasIndexLineEnds(std::string(80, 'a') + "\n\r"));
  EXPECT_FALSE(HasIndexLineEnds(std::string(81, 'a') + "\n"));
}

}  // namespace
}  // namespace tolvar
