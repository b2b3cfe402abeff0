// The parts of a message decoded, and their sizes counted, against the bytes the test encoded
// itself.
#include "platform/mime_message.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/quoted_printable.h"
#include "support/mime_mails.h"

namespace tolvar {
namespace {

using testing::Base64;
using testing::QuotedPrintable;

TEST(QuotedPrintable, DecodesAsTheRuleSays) {
  struct Case {
    const char* encoded;
    const char* decoded;
  };
  // Blanks before a line end are dropped unless encoded, and those between a = and the line end go
  // with the soft break. A = that starts neither an escape nor a soft break stays: in "==3D" the
  // first is followed by "=3", which is not hex, so it is kept, and "=3D" then gives the second.
  const Case cases[] = {
      {"caf=E9 cr=e8me", "caf\xE9 cr\xE8me"},
      {"joined=\nline\n", "joinedline\n"},
      {"joined= \t\r\nline\r\n", "joinedline\r\n"},
      {"blanks added on the way  \t\r\nnext", "blanks added on the way\r\nnext"},
      {"an encoded blank stays=20\n", "an encoded blank stays \n"},
      {"=20 \n", " \n"},
      {"not hex =G1, cut =4", "not hex =G1, cut =4"},
      {"a lone = sign", "a lone = sign"},
      {"ends soft=", "ends soft"},
      {"==3D\n", "==\n"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeQuotedPrintable(c.encoded), c.decoded) << c.encoded;
}

TEST(QuotedPrintable, UndoesAnEncoderThatBreaksLongLines) {
  std::string text;
  // The runs of x grow from 1 to 118, so the breaks fall at different places in the lines. The
  // literal is split after \xE9 because a hex escape takes every hex digit that follows, and the e
  // would become part of it.
  for (int i = 0; i < 40; ++i)
    text +=
        "Ligne " + std::to_string(i) + " accentu\xE9" + "e = " + std::string(i * 3 + 1, 'x') + "\n";
  EXPECT_EQ(DecodeQuotedPrintable(QuotedPrintable(text)), text);
}

// The decoder looks at its text a block of 64 bytes at a time: an escape, a soft line break
// or a line's blanks decode alike on either side of a block's edge, and at the text's end.
TEST(QuotedPrintable, DecodesAlikeWhereverABlockEnds) {
  struct Case {
    const char* encoded;
    const char* decoded;
  };
  const Case cases[] = {
      {"=E9=e8", "\xE9\xE8"},
      {"soft= \t\r\nbreak", "softbreak"},
      {"blanks \t\r\nnext", "blanks\r\nnext"},
      {"=20 \n", " \n"},
      {"cut =4", "cut =4"},
      {"ends soft=", "ends soft"},
      {"ends in CR \r", "ends in CR"},
  };
  // Leads up to 130 carry each case across the edges at 64 and 128. With 63 bytes before it, the =
  // of "=E9" is the last byte of the first block and its digits open the second.
  for (size_t lead = 0; lead <= 130; ++lead) {
    const std::string plain(lead, 'x');
    for (const Case& c : cases)
      EXPECT_EQ(DecodeQuotedPrintable(plain + c.encoded), plain + c.decoded)
          << lead << " bytes before " << c.encoded;
  }
}

// A body that is not empty must end in a line end, or the closing "--b--" would not begin a line.
// That last line end belongs to the boundary and not to the part, which is why the 8bit case gets
// back one of its two.
std::string MailWithPart(const std::string& encoding, const std::string& body) {
  return "From: a@example.org\nMIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b\n\n"
         "--b\nContent-Type: application/octet-stream\nContent-Transfer-Encoding: " +
         encoding + "\n\n" + body + "--b--\n";
}

// Base64 with bytes of no digit between its groups, as damaged mail has them.
std::string WithGarbage(const std::string& base64) {
  std::string damaged;
  // Steps of five against groups of four digits put the garbage inside the groups too, not just
  // between them.
  for (size_t i = 0; i < base64.size(); ++i)
    damaged += (i % 5 == 0 ? "!* " : "") + base64.substr(i, 1);
  return damaged;
}

TEST(MimeMessage, APartIsDecodedAndItsSizeCountedAlike) {
  std::string bytes;
  // 37 is odd, so the first 256 steps pass through every byte value once.
  for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 37 % 256);
  std::string latin1;
  for (int i = 0; i < 50; ++i)
    latin1 += "Ligne " + std::to_string(i) + " d'un texte accentu\xE9.\n";
  struct Case {
    const char* name;
    std::string encoding;
    std::string body;
    std::string decoded;
  };
  // The lengths choose the padding: 998 is 3 * 332 + 2 and needs one pad, 997 is 3 * 332 + 1 and
  // needs two. Words after the pads consist of base64 digits as well, so decoding has to end at
  // the padding.
  const Case cases[] = {
      {"base64", "base64", Base64(bytes), bytes},
      {"base64, one pad", "base64", Base64(bytes.substr(0, 998)), bytes.substr(0, 998)},
      {"base64, two pads", "base64", Base64(bytes.substr(0, 997)), bytes.substr(0, 997)},
      {"base64 with garbage", "base64", WithGarbage(Base64(bytes)), bytes},
      {"base64 in long lines", "base64", Base64(bytes, 300), bytes},
      {"base64 with text after its end", "base64", Base64("abcd") + "trailing words\n", "abcd"},
      {"nothing in base64", "base64", "", ""},
      {"quoted-printable", "quoted-printable", QuotedPrintable(latin1) + "\n", latin1},
      {"8bit", "8bit", "caf\xE9\n\n", "caf\xE9\n"},
  };
  for (const Case& c : cases) {
    const std::string mail = MailWithPart(c.encoding, c.body);
    const std::optional<MimeMessage> message = MimeMessage::Parse(mail);
    ASSERT_TRUE(message) << c.name;
    const MimePart* part = message->Find("1");
    ASSERT_TRUE(part) << c.name;
    EXPECT_EQ(message->Content(*part), c.decoded) << c.name;
    EXPECT_EQ(message->DecodedSize(*part), c.decoded.size()) << c.name;
  }
}

TEST(MimeMessage, BrokenBase64IsCountedAsItIsDecoded) {
  // Pads are missing, surplus or in the middle here, or digits follow them. What such a body
  // decodes to is left open; only the counted size must agree with it.
  for (const char* body : {"QQ", "QQ=", "QUJDRA", "QUJDREU", "QUJDREU=", "QU=JD", "QUJDRA==QUJD",
                           "====", "Q===", "=QUJD", "QUJD====", "!!!!", "QUJ\nD\nR\nA\n=\n="}) {
    const std::string mail = MailWithPart("base64", std::string(body) + "\n");
    const std::optional<MimeMessage> message = MimeMessage::Parse(mail);
    ASSERT_TRUE(message) << body;
    const MimePart& part = *message->Find("1");
    EXPECT_EQ(message->DecodedSize(part), message->Content(part).size()) << body;
  }
}

TEST(MimeMessage, AForwardIsSavedAsTheWholeMessage) {
  const std::string forwarded = "From: b@example.org\nSubject: inner\n\nThe forwarded words.\n";
  const std::string mail =
      "From: a@example.org\nMIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b\n\n"
      "--b\nContent-Type: text/plain\n\nSee below.\n--b\nContent-Type: message/rfc822\n\n" +
      forwarded + "--b--\n";
  const std::optional<MimeMessage> message = MimeMessage::Parse(mail);
  ASSERT_TRUE(message);
  const MimePart* part = message->Find("2");
  ASSERT_TRUE(part && part->IsMessage());
  // The last line end of the forwarded message goes to the boundary, so the content is one byte
  // shorter than what was put in.
  EXPECT_EQ(message->Content(*part), forwarded.substr(0, forwarded.size() - 1));
  // The header block keeps the line end of its last field but not the blank line after it.
  EXPECT_EQ(part->headerBlock, "From: b@example.org\nSubject: inner\n");
}

}  // namespace
}  // namespace tolvar
