// MIME mails in the viewer: shown decoded, the raw view a key away, a part saved from its
// line; what is shown and saved is compared with what the test encoded.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/write_faults.h"
#include "start/viewer_tool_wiring.h"
#include "support/mime_mails.h"
#include "support/viewer_session.h"

namespace tolvar {
namespace {

using testing::Base64;
using testing::MboxMessage;
using testing::QuotedPrintable;
using testing::Viewed;

// The tests expect this as the last bell rung, after a key that has no use on the item and after a
// save that may not be on the disk.
const Bell kError{800, 2};

// The picture of the second mail, and the name it is sent under (RFC 2231, UTF-8).
std::string Picture() {
  // Six bytes of signature and 3,506 made ones give the 3,512 bytes that the part line and the
  // save message must show. As 13 is odd, i * 13 % 256 runs through all 256 byte values before it
  // repeats, so a save that handled zeros or line ends as text would not compare equal.
  std::string gif = "GIF89a";
  for (int i = 0; i < 3506; ++i) gif += static_cast<char>(i * 13 % 256);
  return gif;
}
// Held in UTF-8; the mail carries the same name percent-encoded, with %20 for the space and %C3%A9
// for the two bytes of the accented letter.
const std::string kPictureName = "dingus fish\xC3\xA9.gif";

// The tests reach a mail by its place here, one Right key for each mail passed, so the order
// matters. Literals are broken off after \xE9 where an e follows, because e is a hex digit and
// would be taken into the escape.
const std::string kMailbox =
    MboxMessage(
        "Subject: latin\nContent-Type: text/plain; charset=iso-8859-1\n"
        "Content-Transfer-Encoding: quoted-printable\n",
        QuotedPrintable("Une phrase accentu\xE9"
                        "e.\n")) +
    MboxMessage(
        "Subject: picture\nMIME-Version: 1.0\n"
        "Content-Type: multipart/mixed; boundary=\"b1\"\n",
        "--b1\nContent-Type: text/plain\n\nThe picture follows.\n"
        "--b1\nContent-Type: image/gif\nContent-Transfer-Encoding: base64\n"
        "Content-Disposition: attachment;\n filename*=utf-8''dingus%20fish%C3%A9.gif\n\n" +
            Base64(Picture()) + "--b1--\n") +
    MboxMessage("Subject: plain\n", "Nothing to decode here.\n") +
    MboxMessage(
        "Subject: both\nMIME-Version: 1.0\n"
        "Content-Type: multipart/alternative; boundary=\"alt\"\n",
        "--alt\nContent-Type: text/plain\n\nThe plain words.\n"
        "--alt\nContent-Type: text/html; charset=iso-8859-1\n"
        "Content-Transfer-Encoding: quoted-printable\n\n"
        "<p>The caf=E9 words.</p>\n--alt--\n");

class MimeView : public ::testing::Test {
 protected:
  // One session serves a whole test, so what an Open leaves behind, such as the raw view or the
  // index, is met by the next Open.
  MimeView() {
    v.tools = BuiltViewerTools();
    v.s().SetSourceType(SourceType::Fuzzy);
    v.f.tree.WriteFile("MAILBOX", kMailbox);
  }
  void Open(const std::string& keys) { v.Open("MAILBOX", keys); }
  // The row that shows `text` from its first column; 0 when none does.
  int RowOf(const std::string& text) {
    for (int row = 1; row < 25; ++row)
      if (v.f.console.RowUtf8(row).starts_with(text)) return row;
    return 0;
  }
  std::string Bottom() {
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased.
    std::string text = v.f.console.RowUtf8(25);
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  // Keys that set the mark on the line of item `item` that begins with `line`, and press
  // Ctrl+F3.
  std::string SavePart(int item, const std::string& line) {
    // Opens the mailbox once just to find the row, then gives back keys for a second Open, which
    // does the saving. For item 4 that is three Right keys; a line on row 9 would then take eight
    // End keys, as the cursor starts on row 1.
    std::string keys;
    for (int i = 1; i < item; ++i) keys += "<Right>";
    Open(keys);
    const int row = RowOf(line);
    EXPECT_GT(row, 0) << line;
    for (int i = 1; i < row; ++i) keys += "<End>";
    return keys + "<F1><C-F3>";
  }
  std::string SavePicture() { return SavePart(2, "[-- 2: image/gif"); }
  State& s() { return v.s(); }
  Viewed v;
};

TEST_F(MimeView, AMimeMailIsShownDecodedAndRawAKeyAway) {
  Open("");
  EXPECT_GT(RowOf("Une phrase accentuée."), 0);
  EXPECT_EQ(RowOf("Une phrase accentu=E9e."), 0);
  EXPECT_NE(Bottom().find("[decoded] SPACE:Keys"), std::string::npos) << Bottom();

  Open("<C-F6>");
  EXPECT_GT(RowOf("Une phrase accentu=E9e."), 0);
  EXPECT_NE(Bottom().find("[raw] SPACE:Keys"), std::string::npos) << Bottom();
  Open("<Right>");  // the raw view holds for the next items
  EXPECT_GT(RowOf("--b1"), 0);
  // The raw view is still in force from the Open before, so here Ctrl+F6 turns back to the decoded
  // one.
  Open("<Right><C-F6>");
  EXPECT_GT(RowOf("[-- 2: image/gif  " + kPictureName + "  3,512 bytes --]"), 0);
  EXPECT_EQ(RowOf("--b1"), 0);
}

TEST_F(MimeView, AMailWithoutMimeHasNoViewToSwitch) {
  Open("<Right><Right><C-F6>");
  EXPECT_GT(RowOf("Nothing to decode here."), 0);
  EXPECT_EQ(Bottom().find("[decoded]"), std::string::npos);
  EXPECT_EQ(Bottom().find("[raw]"), std::string::npos);
  EXPECT_EQ(v.f.console.Bells().back(), kError);
}

TEST_F(MimeView, ALongItemStaysRawAndSaysSo) {
  v.f.program->freeMemory = 32767 + 4000;  // too few display lines: shown from the file
  // No key asks for the raw view here: the item counts as long, so its quoted-printable text stays
  // as the file has it.
  Open("");
  EXPECT_EQ(s().LongItem, 1);
  EXPECT_GT(RowOf("Une phrase accentu=E9e."), 0);
  EXPECT_NE(Bottom().find("[raw] SPACE:Keys"), std::string::npos) << Bottom();
}

TEST_F(MimeView, MarkedDecodedLinesAreSearchedAndCopiedAsShown) {
  s().OutputFile = "C:\\COPY.TXT";
  // Byte 82 hex is the accented e in code page 437. The file holds =E9 in its place, so a hit
  // shows that the decoded text is searched.
  Open(
      "<F7>accentu\x82"
      "e<Enter><Enter>");
  const int row = v.f.console.CursorRow();
  // These are 22 bytes for 21 characters, as the accented letter takes two bytes in UTF-8.
  EXPECT_EQ(v.f.console.RowUtf8(row).substr(0, 22), "Une phrase accentuée.");
  std::string keys = "<F7><Enter>";
  for (int i = 1; i < row; ++i) keys += "<End>";
  Open(keys + "<F1><F4><Enter>");
  EXPECT_EQ(v.f.tree.ReadFile("COPY.TXT"),
            "Une phrase accentu\xC3\xA9"
            "e.\r\n");
}

TEST_F(MimeView, AnUnmarkedCopyTakesTheLinesAsShownAndTheRawViewTheFilesBytes) {
  s().OutputFile = "C:\\COPY.TXT";
  Open("<F4><Enter>");
  const std::string decoded = v.f.tree.ReadFile("COPY.TXT");
  EXPECT_NE(decoded.find("Une phrase accentu\xC3\xA9"
                         "e.\r\n"),
            std::string::npos)
      << decoded;
  EXPECT_EQ(decoded.find("=E9"), std::string::npos) << decoded;
  EXPECT_NE(decoded.find("Subject: latin\r\n"), std::string::npos)
      << "the header as shown: " << decoded;

  s().OutputFile = "C:\\RAW.TXT";
  Open("<C-F6><F4><Enter>");
  const std::string raw = v.f.tree.ReadFile("RAW.TXT");
  EXPECT_NE(raw.find("Une phrase accentu=E9e."), std::string::npos) << raw;
  EXPECT_EQ(raw.find("\xC3\xA9"), std::string::npos) << raw;
}

TEST_F(MimeView, APartIsSavedDecodedUnderItsOwnName) {
  Open(SavePicture());
  EXPECT_EQ(Bottom(), " Saved " + kPictureName + ": 3,512 bytes  [any key]");
  EXPECT_EQ(v.f.tree.ReadFile(kPictureName), Picture());
  EXPECT_FALSE(v.f.tree.Exists("TOL-PART.$$$"));
}

TEST_F(MimeView, TheAlternativeNotShownIsListedAndSaved) {
  Open("<Right><Right><Right>");
  EXPECT_GT(RowOf("The plain words."), 0);
  // The 22 bytes are 3 for the opening tag, 15 for the words with the accented letter as one byte,
  // and 4 for the closing tag. The line end before the boundary is not part of the content.
  EXPECT_GT(RowOf("[-- 2: text/html  22 bytes --]"), 0);
  EXPECT_EQ(RowOf("The café words."), 0);
  Open(SavePart(4, "[-- 2: text/html"));
  // The part carries no file name, so its number makes one, and its bytes stay in their own
  // character set: E9, not C3 A9.
  EXPECT_EQ(Bottom(), " Saved part-2.txt: 22 bytes  [any key]");
  EXPECT_EQ(v.f.tree.ReadFile("part-2.txt"), "<p>The caf\xE9 words.</p>");
}

TEST_F(MimeView, ASavedPartWhoseDirectoryCannotBeSyncedIsToldSo) {
  const std::string keys = SavePicture();  // the Mailfile's index made before the faults
  auto faults = std::make_shared<WriteFaults>();
  v.f.files->InjectFaults(faults);
  faults->FailAt(WriteFaults::Call::Sync, 2);  // the file's own sync passes, the directory's not
  Open(keys);
  EXPECT_EQ(Bottom(),
            " Saved " + kPictureName + ": 3,512 bytes, but it may not be on the disk !  [any key]");
  EXPECT_EQ(v.f.console.Bells().back(), kError);
  EXPECT_EQ(v.f.tree.ReadFile(kPictureName), Picture());
}

TEST_F(MimeView, AFileThereIsReplacedOnlyWhenTheUserSaysSoAndNeverHalfWritten) {
  v.f.tree.WriteFile(kPictureName, "old picture");
  Open(SavePicture());
  EXPECT_EQ(Bottom(), " " + kPictureName + " exists - replace it ? Confirm: [y]");
  Open(SavePicture() + "n");
  EXPECT_EQ(v.f.tree.ReadFile(kPictureName), "old picture");
  EXPECT_EQ(s().MarkTop, RowOf("[-- 2: image/gif")) << "the mark stays";

  // The save is made to fail at writing, syncing or renaming, from the first such call on;
  // whichever it is, the old file must survive whole.
  for (const WriteFaults::Call call :
       {WriteFaults::Call::Write, WriteFaults::Call::Sync, WriteFaults::Call::Rename}) {
    auto faults = std::make_shared<WriteFaults>();
    v.f.files->InjectFaults(faults);
    faults->FailAt(call, 1, WriteFaults::kEveryLater);
    Open(SavePicture() + "y");
    EXPECT_EQ(Bottom(),
              " Not saved: " + kPictureName + " - disk full or not writable !  [any key]");
    EXPECT_EQ(v.f.tree.ReadFile(kPictureName), "old picture");
    EXPECT_FALSE(v.f.tree.Exists("TOL-PART.$$$"));
    // Without this the save after the loop would still run into the Rename fault.
    v.f.files->InjectFaults(nullptr);
  }
  Open(SavePicture() + "y");
  EXPECT_EQ(v.f.tree.ReadFile(kPictureName), Picture());
}

}  // namespace
}  // namespace tolvar
