#include "mailfile/item_splitter.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include "support/mbox_mails.h"
#include "support/scratch_directory.h"

namespace tolvar {
namespace {

// A finished item with a copy of its header lines.
struct Item : SplitItem {
  RememberedHeaders headers;
};

struct Split {
  std::vector<Item> items;
  int questions = 0;
  std::string separatorLeft;
};

// Feeds CR LF lines of `text` to a splitter; `answers` answer the separator questions in turn.
Split SplitText(SplitType type, const std::string& text, std::string separator = {},
                std::vector<bool> answers = {}) {
  Split result;
  ItemSplitter::Hooks hooks;
  // An answer is used up by each question. Past the end of `answers` the separator is declined and
  // `questions` no longer grows, so it can't exceed the number of answers given.
  hooks.useSeparator = [&] {
    return result.questions < static_cast<int>(answers.size()) && answers[result.questions++];
  };
  hooks.itemDone = [&](const SplitItem& item, const RememberedHeaders& headers) {
    result.items.push_back(Item{item, headers});
  };
  ItemSplitter splitter(type, std::move(separator), hooks);
  // `text` must end in CR LF, or find would return npos and `end + 2` would wrap round to 1. The
  // offset passed on is that of the next line: after "From: a@x" it is 9 + 2 = 11.
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find("\r\n", at);
    splitter.Line(std::string_view(text).substr(at, end - at), static_cast<int64_t>(end + 2));
    at = end + 2;
  }
  splitter.EndOfFile();
  result.separatorLeft = splitter.Separator();
  return result;
}

std::vector<int64_t> Positions(const Split& split) {
  std::vector<int64_t> positions;
  for (const Item& item : split.items) positions.push_back(item.position);
  return positions;
}

const std::string kTwoMails =
    "From: a@x\r\nTo: b@y\r\nSubject: one\r\nDate: 1 Jan 2026\r\n\r\nbody\r\nmore\r\n.\r\n"
    "From: c@x\r\nSubject: two\r\nNewsgroups: comp.x\r\n\r\ntext\r\n.\r\n"
    "trailing text\r\n";

TEST(ItemSplitter, NewsMailItemsEndAtAPeriodLine) {
  Split split = SplitText(SplitType::NewsMail, kTwoMails);
  ASSERT_EQ(split.items.size(), 2u);  // the text after the last "." is no item
  // Positions count from 1. The first mail, with its "." line, takes 69 bytes, so the second
  // begins at 70.
  EXPECT_EQ(Positions(split), (std::vector<int64_t>{1, 70}));
  EXPECT_EQ(split.items[0].headers.subject, "Subject: one");
  EXPECT_EQ(split.items[0].headers.to, "To: b@y");
  EXPECT_EQ(split.items[0].lineCount, 3);  // body lines and the "." line
  EXPECT_EQ(split.items[1].headers.newsgroups, "Newsgroups: comp.x");
  EXPECT_EQ(split.items[1].headers.to, "");
  EXPECT_EQ(split.items[1].number, 2);
}

TEST(ItemSplitter, APeriodFirstLineMakesAnEmptyFirstItem) {
  Split split = SplitText(SplitType::NewsMail, ".\r\nFrom: a\r\n.\r\n");
  ASSERT_EQ(split.items.size(), 2u);
  EXPECT_EQ(split.items[0].headers.from, "");
  // The lone "." line is 3 bytes long with its ending, which puts the second item at 4.
  EXPECT_EQ(Positions(split), (std::vector<int64_t>{1, 4}));
}

TEST(ItemSplitter, AHeaderBlockNeedsThreeDifferentLines) {
  // Two identical From lines count once: the block of three lines is no header block, so
  // the blank line does not start the body and every line is counted.
  Split split =
      SplitText(SplitType::NewsMail, "From: a\r\nFrom: a\r\nSubject: s\r\n\r\nx\r\n.\r\n");
  ASSERT_EQ(split.items.size(), 1u);
  EXPECT_EQ(split.items[0].lineCount, 6);
  // Reply-To makes the third different line, so the body starts after the blank line and only x
  // and the "." line count.
  Split reply =
      SplitText(SplitType::NewsMail, "From: a\r\nSubject: s\r\nReply-To: r\r\n\r\nx\r\n.\r\n");
  EXPECT_EQ(reply.items[0].lineCount, 2);
}

TEST(ItemSplitter, TheSeparatorCutsDigestPartsWhenAccepted) {
  const std::string digest =
      "From: list\r\nSubject: digest\r\nDate: 1 May 2026\r\n\r\nintro\r\n-----\r\n"
      "From: p1\r\nSubject: part one\r\nDate: x\r\n\r\nbody one\r\n-----\r\n"
      "From: p2\r\n\r\nbody two\r\n.\r\n"
      "From: next\r\n\r\nno separator here\r\n-----\r\n.\r\n";
  Split used = SplitText(SplitType::NewsMail, digest, "-----", {true, false});
  // The first yes holds for the rest of its mail, so the second "-----" cuts without a new
  // question. The third item ends at the "." line but still carries the flag.
  ASSERT_EQ(used.items.size(), 4u);  // intro, part one, part two; then the next mail
  EXPECT_EQ(used.questions, 2);      // asked again in the next mail
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(used.items[i].cutAtSeparator) << i;
  EXPECT_FALSE(used.items[3].cutAtSeparator);
  EXPECT_EQ(used.items[1].headers.subject, "Subject: part one");
  EXPECT_EQ(used.separatorLeft, "-----");  // a declined separator is given back

  // With no to both questions each mail stays whole, whatever separator lines it holds.
  Split declined = SplitText(SplitType::NewsMail, digest, "-----", {false, false});
  EXPECT_EQ(declined.items.size(), 2u);
  EXPECT_EQ(declined.questions, 2);
}

TEST(ItemSplitter, FuzzyItemsStartAtTheBlankLineBeforeAHeaderBlock) {
  const std::string text =
      "From: a\r\nSubject: s\r\nDate: d\r\n\r\nbody\r\n\r\n"
      "From: b\r\nSubject: t\r\nReply-To: r\r\n\r\nbody b\r\nmore\r\n";
  Split split = SplitText(SplitType::Fuzzy, text);
  ASSERT_EQ(split.items.size(), 2u);
  // The first 40 bytes include the blank line after "body", so 41 is the "From: b" line itself.
  EXPECT_EQ(Positions(split), (std::vector<int64_t>{1, 41}));
  EXPECT_EQ(split.items[1].headers.from, "From: b");
  EXPECT_EQ(split.items[1].lineCount, 3);  // lines since the first record, less the headers
}

TEST(ItemSplitter, FuzzyNewsgroupsLinesAreNotCounted) {
  // Only From and Subject count here, one short of a header block, so no item is started and
  // EndOfFile has none to report.
  Split split =
      SplitText(SplitType::Fuzzy, "From: a\r\nSubject: s\r\nNewsgroups: n\r\n\r\nbody\r\n");
  EXPECT_TRUE(split.items.empty());
  Split none = SplitText(SplitType::Fuzzy, "just\r\ntext\r\n\r\nno headers\r\n");
  EXPECT_TRUE(none.items.empty());
}

TEST(ItemSplitter, EachSeriesMemberIsOneItemAtPositionOne) {
  Split result;
  ItemSplitter::Hooks hooks;
  hooks.useSeparator = [] { return false; };
  hooks.itemDone = [&](const SplitItem& item, const RememberedHeaders& headers) {
    result.items.push_back(Item{item, headers});
  };
  ItemSplitter splitter(SplitType::Series, "", hooks);
  // A "." line ends nothing in a series; each EndOfFile does. Offsets start over with each member,
  // so the third member's first line again passes its own length plus 2.
  splitter.Line("From: a", 9);
  splitter.Line(".", 12);
  splitter.EndOfFile();
  splitter.EndOfFile();  // an empty member is an item too
  splitter.Line("Subject: s", 12);
  splitter.EndOfFile();
  ASSERT_EQ(result.items.size(), 3u);
  EXPECT_EQ(Positions(result), (std::vector<int64_t>{1, 1, 1}));
  EXPECT_EQ(result.items[2].headers.subject, "Subject: s");
  EXPECT_EQ(result.items[1].headers.from, "");
  EXPECT_EQ(splitter.CurrentItem(), 4);
}

// An item and its header lines as one text, to compare splits.
std::string Described(const SplitItem& item, const RememberedHeaders& headers) {
  return std::to_string(item.number) + " at " + std::to_string(item.position) +
         (item.cutAtSeparator ? " cut" : "") + ", " + std::to_string(item.lineCount) + " lines; " +
         headers.from + "|" + headers.to + "|" + headers.subject + "|" + headers.date + "|" +
         headers.newsgroups;
}

// The items of the file at `path`, its lines handed over one by one, or read by the splitter
// from the reader with the body lines passed over at once. Separators are always used.
std::vector<std::string> SplitFile(const std::string& path, SplitType type,
                                   const std::string& separator, size_t bufferSize, bool passing) {
  std::vector<std::string> items;
  ItemSplitter::Hooks hooks;
  hooks.useSeparator = [] { return true; };
  hooks.itemDone = [&](const SplitItem& item, const RememberedHeaders& headers) {
    items.push_back(Described(item, headers));
  };
  ItemSplitter splitter(type, separator, hooks);
  File file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  // Cut gives each line once. With Parts a line longer than the buffer would arrive in pieces, and
  // Line would take each piece for a line.
  LineReader reader(file, LongLines::Cut, bufferSize);
  std::string_view line;
  if (passing) {
    while (splitter.ReadLine(reader)) {
    }
  } else {
    while (reader.NextView(line)) splitter.Line(line, reader.Position());
  }
  splitter.EndOfFile();
  return items;
}

TEST(ItemSplitter, ReadingFromTheReaderSplitsAsLineByLine) {
  std::string mails;
  const char* const lastLines[] = {".\r\n", ".\n", ".\r", "..\r\n.\r\n", ".x\n.\r\n"};
  for (int n = 0; n < 60; ++n) {
    mails += "From: s" + std::to_string(n % 7) + "\r\nTo: t\r\nSubject: m " + std::to_string(n) +
             "\r\nDate: d\r\n\r\n";
    for (int line = 0; line < n * 11; ++line)
      mails += std::string(static_cast<size_t>(line * 7 % 80), 'b') + (line % 9 == 0   ? "\r"
                                                                       : line % 4 == 0 ? "\n"
                                                                                       : "\r\n");
    if (n % 10 == 3) mails += "-----\r\nFrom: part\r\n\r\ntext\r\n";
    mails += lastLines[n % 5];
  }
  // Mbox messages whose lines cross the buffers' edges anywhere, with lines beginning "F" and
  // empty lines of each kind before them.
  std::string mbox;
  for (int n = 0; n < 40; ++n) {
    const char* end = n % 3 == 0 ? "\n" : "\r\n";
    mbox += testing::MboxMessage(n, testing::EveryMboxKind()[static_cast<size_t>(n % 9)], end);
    mbox += std::string(static_cast<size_t>(n * 13 % 70), 'F') + end + end;
    if (n % 4 == 1) mbox += std::string("From the body") + end + "\r" + end;
  }
  const std::vector<std::string> contents = {
      mails, mbox, mails + "From: x\r\nTo: y\r\nSubject: z\r\n\r\nend\x1a\r\n.\r\nafter\r\n",
      "From: a\r\nTo: b\r\nSubject: c\r\n\r\n" + std::string(100000, 'l') + "\r\n.\r\n"};
  testing::ScratchDirectory scratch;
  for (const std::string& content : contents) {
    scratch.WriteFile("m", content);
    const std::string path = scratch.Path("m");
    for (SplitType type : {SplitType::NewsMail, SplitType::Fuzzy, SplitType::Mbox}) {
      for (const std::string& separator : {std::string(), std::string("-----")}) {
        for (size_t bufferSize : {size_t{64}, size_t{1000}, LineReader::kDefaultBufferSize}) {
          const std::vector<std::string> byLine =
              SplitFile(path, type, separator, bufferSize, false);
          EXPECT_EQ(SplitFile(path, type, separator, bufferSize, true), byLine)
              << "type " << static_cast<int>(type) << " separator " << separator << " buffer "
              << bufferSize;
          if (type == SplitType::NewsMail && separator.empty() && content == mails) {
            EXPECT_EQ(byLine.size(), 60u);
          }
        }
      }
    }
  }
}

// The items of an mbox file as the reader hands its lines over.
std::vector<Item> SplitMbox(const std::string& text, int64_t start = 0) {
  testing::ScratchDirectory scratch;
  scratch.WriteFile("mbox", text);
  std::vector<Item> items;
  ItemSplitter::Hooks hooks;
  hooks.useSeparator = [] { return true; };
  hooks.itemDone = [&](const SplitItem& item, const RememberedHeaders& headers) {
    items.push_back(Item{item, headers});
  };
  ItemSplitter splitter(SplitType::Mbox, "-----", hooks, 1, start + 1);
  File file(open(scratch.Path("mbox").c_str(), O_RDONLY | O_CLOEXEC));
  file.Seek(start);
  LineReader reader(file);
  while (splitter.ReadLine(reader)) {
  }
  splitter.EndOfFile();
  return items;
}

// Every message of real shape is one item, whatever its body holds, with the fields of its
// own header block; checked against the messages the test wrote.
TEST(MboxSplitter, EachMessageIsOneItemAtItsPostmarkLine) {
  for (std::string_view end : {"\n", "\r\n"}) {
    const std::vector<std::string> messages = testing::MboxMessages(end);
    const std::vector<Item> items = SplitMbox(testing::Joined(messages));
    ASSERT_EQ(items.size(), messages.size());
    int64_t position = 1;
    for (size_t i = 0; i < messages.size(); ++i) {
      EXPECT_EQ(items[i].position, position) << "message " << i + 1;
      EXPECT_EQ(items[i].number, static_cast<int>(i) + 1);
      position += static_cast<int64_t>(messages[i].size());
    }
    EXPECT_EQ(items[1].headers.subject, "Subject: Undelivered Mail Returned to Sender");
    EXPECT_EQ(items[1].headers.to, "To: reader@example.org");  // not the returned message's
    EXPECT_EQ(items[2].headers.from, "From: Sender 3 <sender3@example.org>");
    EXPECT_EQ(items[2].headers.date, "Date: Wed, 4 Mar 2026 10:00:00 +0000");
    EXPECT_EQ(items[5].headers.subject, "Subject: MIME message 6");
    EXPECT_EQ(items[5].headers.from, "");
    EXPECT_EQ(items[6].headers.subject, "");  // a postmark line alone
  }
}

TEST(MboxSplitter, LineCountsAreTheBodyWithoutTheEmptyLineAfterIt) {
  const std::vector<Item> items = SplitMbox(
      "From a@b Mon Jan  1 00:00:00 2024\nSubject: one\n\nline 1\n\nline 3\n\n"
      "From a@b Mon Jan  1 00:00:00 2024\nsubject: two\n\n"
      "From a@b Mon Jan  1 00:00:00 2024\nSubject: three\n\nlast line, no end");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].lineCount, 3);
  EXPECT_EQ(items[1].lineCount, 0);
  EXPECT_EQ(items[1].headers.subject, "subject: two");  // header names in any case
  EXPECT_EQ(items[2].lineCount, 1);
}

// Only a postmark after an empty line (or first) begins a message; the separator of digests
// is not looked for in an mbox.
TEST(MboxSplitter, APostmarkInsideAMessageBeginsNone) {
  const std::vector<Item> items = SplitMbox(
      "From a@b Mon Jan  1 00:00:00 2024\nSubject: s\n\ntext\n"
      "From c@d Mon Jan  1 00:00:00 2024\n-----\nFrom: x\nTo: y\nSubject: z\n\n"
      "more\n\nFrom e@f Tue Jan  2 00:00:00 2024\n\n");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].position, 124);
  EXPECT_EQ(items[0].headers.subject, "Subject: s");
}

// An update reads on from where the index ended: the first message there is an item even
// when the line before it, which the update does not see, was no empty line; and an empty
// line where it starts (the index recorded the length, one byte short of the new mail) is
// the end of the message before, not an item.
TEST(MboxSplitter, AnUpdateStartsAnItemAtTheFirstMessageWhereItStartsReading) {
  const std::string added = "From n@b Mon Jan  1 00:00:00 2024\nSubject: new\n\nx\n";
  struct Case {
    std::string old;
    size_t start;
  };
  const std::string unparted = "From a@b Mon Jan  1 00:00:00 2024\nSubject: old\n\nno empty line\n";
  const std::string parted = "From a@b Mon Jan  1 00:00:00 2024\nSubject: old\n\nbody\n\n";
  for (const Case& c : {Case{unparted, unparted.size()}, Case{parted, parted.size() - 1},
                        Case{parted, parted.size()}}) {
    const std::vector<Item> items = SplitMbox(c.old + added, static_cast<int64_t>(c.start));
    ASSERT_EQ(items.size(), 1u) << c.start;
    EXPECT_EQ(items[0].position, static_cast<int64_t>(c.old.size()) + 1);
    EXPECT_EQ(items[0].headers.subject, "Subject: new");
  }
}

TEST(MboxSplitter, OnlyMailFuzzyBeginningWithAPostmarkIsAnMbox) {
  const std::string postmark = "From a@b Mon Jan  1 00:00:00 2024";
  EXPECT_EQ(SplitForFirstLine(SplitType::Fuzzy, postmark), SplitType::Mbox);
  EXPECT_EQ(SplitForFirstLine(SplitType::Fuzzy, "From: a@b"), SplitType::Fuzzy);
  EXPECT_EQ(SplitForFirstLine(SplitType::NewsMail, postmark), SplitType::NewsMail);
  EXPECT_EQ(SplitForFirstLine(SplitType::Series, postmark), SplitType::Series);
}

}  // namespace
}  // namespace tolvar
