// The find in all items on the item list: which items it shows against the items the test
// wrote the text into, the count line, the keys on the rows found, and ESC back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "start/viewer_tool_wiring.h"
#include "support/mime_mails.h"
#include "support/viewer_session.h"

namespace tolvar {
namespace {

using testing::Mail;

const Bell kError{800, 2};

struct Finder : testing::Viewed {
  Finder() { tools = BuiltViewerTools(); }
  // The item numbers on the list's rows, from row 4 down to the lower heading.
  std::vector<int> Rows() const {
    std::vector<int> items;
    for (int row = 4; row < 24; ++row) {
      const std::string number = f.Text(row, 1, 4);
      if (number != "    ") items.push_back(std::stoi(number));
    }
    return items;
  }
};

// A mail whose subject or body line is given.
std::string MailWith(int n, const std::string& subject, const std::string& body) {
  return "From: sender" + std::to_string(n) + "@example.org\r\nTo: reader@example.org\r\n" +
         "Subject: " + subject + "\r\nDate: Mon, 7 Dec 2026 10:00:00\r\n\r\nDear reader,\r\n" +
         body + "\r\n.\r\n";
}

// 30 mails: the text in a header only, in the body only, in another letter case, or not at
// all; the test's own list of the items that hold it.
struct Holders {
  std::string text;
  std::vector<int> items;
};
Holders MailfileWithExt4(Finder& v) {
  Holders holders;
  for (int n = 1; n <= 30; ++n) {
    std::string subject = "mail number " + std::to_string(n), body = "nothing here";
    if (n % 7 == 0) subject = "EXT4 journal " + std::to_string(n);
    if (n % 11 == 0) body = "the ext4 volume is full";
    if (n == 29) body = "an Ext4-like fs";
    if (n % 7 == 0 || n % 11 == 0 || n == 29) holders.items.push_back(n);
    holders.text += MailWith(n, subject, body);
  }
  v.f.tree.WriteFile("NEWS.TXT", holders.text);
  return holders;
}

TEST(ItemFind, ShowsTheItemsThatHoldTheTextAndCountsThem) {
  Finder v;
  const Holders holders = MailfileWithExt4(v);
  v.Open("NEWS.TXT", "<F6>/eXt4<Enter>");
  EXPECT_EQ(v.f.Line(2), " " + std::to_string(holders.items.size()) +
                             " of 30 items hold \"eXt4\" - File: C:\\NEWS.TXT");
  EXPECT_EQ(v.Rows(), holders.items);
  EXPECT_TRUE(v.f.Highlighted(4, 1));
  // F10 asks too, the last text offered again: kept by an editing key, replaced by a
  // character.
  v.Open("NEWS.TXT", "<F6><F10>");
  EXPECT_EQ(v.f.Line(25), " Find in all items: eXt4");
  v.Open("NEWS.TXT", "<F6><F10><End> j<Enter>");
  EXPECT_EQ(v.Rows(), (std::vector<int>{7, 14, 21, 28}));
  v.Open("NEWS.TXT", "<F6><F10>full<Enter>");
  EXPECT_EQ(v.Rows(), (std::vector<int>{11, 22}));
}

TEST(ItemFind, EscShowsTheWholeListAsItWasAndASecondOneLeavesIt) {
  Finder v;
  MailfileWithExt4(v);
  v.Open("NEWS.TXT", "<F6><PgDn><Down><Down>/ext4<Enter><Esc>");
  EXPECT_EQ(v.f.Line(2), "  30 Mail/News items in File: C:\\NEWS.TXT");
  EXPECT_EQ(v.f.Text(4, 1, 4), "0021");
  EXPECT_TRUE(v.f.Highlighted(6, 1));
  // ESC at the prompt gives up with the list as it stands.
  v.Open("NEWS.TXT", "<F6>/ext4<Esc>");
  EXPECT_EQ(v.Rows().size(), 20u);
  v.Open("NEWS.TXT", "<F6>/ext4<Enter><Esc><Esc>");
  EXPECT_EQ(v.f.Text(25, 1, 16), " Msg.# 1  of 30 ");
}

TEST(ItemFind, EnterOpensTheFoundItemWithTheTextForF7) {
  Finder v;
  MailfileWithExt4(v);
  v.Open("NEWS.TXT", "<F6>/volume<Enter><Down><Enter>");
  EXPECT_EQ(v.f.Text(25, 1, 16), " Msg.# 22  of 30");
  EXPECT_EQ(v.s().SearchText, "volume");
  v.Open("NEWS.TXT", "<F6>/volume<Enter><Enter><F7><Enter>");
  EXPECT_EQ(v.f.Line(v.s().CursorRow), "the ext4 volume is full");
  // A typed number opens the first item found from it on.
  v.Open("NEWS.TXT", "<F6>/ext4<Enter>15<Enter>");
  EXPECT_EQ(v.f.Text(25, 1, 16), " Msg.# 21  of 30");
}

TEST(ItemFind, MarksGoOnTheItemsFoundAndNothingFoundIsSaid) {
  Finder v;
  MailfileWithExt4(v);
  v.Open("NEWS.TXT", "<F6>/ext4<Enter><Down><Del>");
  EXPECT_EQ(v.s().ItemMark[11], ItemMark::Delete);
  EXPECT_EQ(v.f.Text(5, 75, 6), "  =d= ");
  v.Open("NEWS.TXT", "<F6>/btrfs<Enter>");
  EXPECT_EQ(v.f.Line(25), " No item holds \"btrfs\"  [any key]");
  EXPECT_EQ(v.f.console.Bells().back(), kError);
}

// What the screen shows, not the bytes: decoded MIME parts, encoded words, charsets.
TEST(ItemFind, ComparesTheTextAsShown) {
  Finder v;
  const std::string latin1 =
      "Gr\xFC\xDF"
      "e aus Bern";
  std::string box;
  box += testing::MboxMessage("Subject: plain\n", "nothing\n");
  box += testing::MboxMessage(
      "Subject: coded\nMIME-Version: 1.0\n"
      "Content-Type: text/plain; charset=utf-8\nContent-Transfer-Encoding: base64\n",
      testing::Base64("Viele Gr\xC3\xBC\xC3\x9F"
                      "e, Ext4 inside\n"));
  box += testing::MboxMessage("Subject: =?utf-8?q?Gr=C3=BC=C3=9Fe?=\n", "x\n");
  box += testing::MboxMessage("Subject: latin\nContent-Type: text/plain; charset=iso-8859-1\n",
                              latin1 + "\n");
  box += testing::MboxMessage(
      "Subject: attached\nMIME-Version: 1.0\n"
      "Content-Type: application/octet-stream\nContent-Transfer-Encoding: base64\n",
      testing::Base64("EXT4 only in the attachment\n"));
  v.f.tree.WriteFile("BOX.MBX", box);
  v.s().SetSourceType(SourceType::Fuzzy);
  v.Open("BOX.MBX", "<F6>/ext4<Enter>");
  EXPECT_EQ(v.Rows(), (std::vector<int>{2}));
  v.Open("BOX.MBX",
         "<F6>/GR\xC3\x9C\xC3\x9F"
         "E<Enter>");
  EXPECT_EQ(v.Rows(), (std::vector<int>{2, 3, 4}));
}

// An item longer than the memory budget is read in parts; the text found across two.
TEST(ItemFind, FindsTheTextInALongItem) {
  Finder v;
  v.f.program->freeMemory = 256 << 10;
  std::string body;
  while (body.size() < (1u << 20) - 2) body += std::string(70, 'a') + "\r\n";
  body.resize((1u << 20) - 250);
  const std::string text = Mail(1) + MailWith(2, "long", body + "needle") + Mail(3);
  v.f.tree.WriteFile("NEWS.TXT", text);
  v.Open("NEWS.TXT", "<F6>/NEEDLE<Enter>");
  EXPECT_EQ(v.Rows(), (std::vector<int>{2}));
}

TEST(ItemFind, WorksOnASeries) {
  Finder series;
  series.f.tree.WriteFile("BOX.1", Mail(1));
  series.f.tree.WriteFile("BOX.2", MailWith(2, "kernel", "EXT4"));
  series.f.tree.WriteFile("BOX.3", Mail(3));
  series.OpenSeries("BOX", "<F6>/ext4<Enter>");
  EXPECT_EQ(series.Rows(), (std::vector<int>{2}));
  EXPECT_EQ(series.f.Line(2), " 1 of 3 items hold \"ext4\" - File: C:\\BOX.1");
}

}  // namespace
}  // namespace tolvar
