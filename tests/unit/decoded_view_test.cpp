// The decoded view of MIME mails of real shape: each part as a reader expects it, compared
// with the text the test encoded itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mime/mime_item.h"
#include "mime/part_text.h"
#include "platform/html_text.h"
#include "reader/mime_lines.h"
#include "support/mime_mails.h"

namespace tolvar {
namespace {

using testing::Base64;
using testing::MboxMessage;
using testing::QuotedPrintable;

// The decoded lines of a message, their texts alone, and the parts they name.
struct View {
  std::vector<std::string> lines;
  // Lines that name no part add nothing here, so an index in parts doesn't match one in lines.
  std::vector<std::string> parts;
  // Shows wants the whole line to be equal and serves for text that must appear; Holds finds a
  // piece anywhere in a line and serves to prove that something is absent.
  bool Shows(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  bool Holds(const std::string& piece) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(piece) != std::string::npos; });
  }
};

View Decoded(const std::string& message) {
  // Built at the first call and shared by the later ones.
  static const Charsets charsets;
  View view;
  DecodedItemLines(message, {charsets}, [&](std::string_view text, std::string_view part) {
    // The text arrives as a view, so it is copied to outlive the callback.
    view.lines.emplace_back(text);
    if (!part.empty()) view.parts.emplace_back(part);
    return true;
  });
  return view;
}

// The literal is broken after \xE9 because the "e" that follows is itself a hexadecimal digit and
// would be read as part of the escape. The same holds for \x9F in the UTF-8 text below.
const std::string kLatin1Text =
    "Une phrase accentu\xE9"
    "e, d\xE9j\xE0 vue.\n";
// What the view shows is UTF-8 whatever the part's charset was, and without the line feed that
// ends the text.
const std::string kLatin1Shown = "Une phrase accentuée, déjà vue.";
const std::string kUtf8Text =
    "Gr\xC3\xBC\xC3\x9F"
    "e aus M\xC3\xBCnchen \xE2\x80\x94 \xE5\xB1\xB1\xE7\x94\xB0\n";
const std::string kUtf8Shown = "Grüße aus München — 山田";

// Every case is checked from two sides: the decoded line must be there in full, and a piece of the
// encoded body must not. The second check would catch a view that shows the raw body along with
// the decoded one.
TEST(DecodedView, TextPartsAreDecodedInTheirCharset) {
  struct Case {
    const char* name;
    std::string headers;
    std::string body;
    std::string shown;
    std::string raw;  // a piece of the encoded body that the view never shows
  };
  const Case cases[] = {
      {"quoted-printable Latin-1",
       "Content-Type: text/plain; charset=iso-8859-1\nContent-Transfer-Encoding: "
       "quoted-printable\n",
       QuotedPrintable(kLatin1Text), kLatin1Shown, "accentu=E9"},
      {"base64 UTF-8",
       "Content-Type: text/plain; charset=\"UTF-8\"\nContent-Transfer-Encoding: base64\n",
       Base64(kUtf8Text), kUtf8Shown, Base64(kUtf8Text).substr(0, 12)},
      {"base64 Latin-1 in a folded Content-Type",
       "Content-Type: text/plain;\n\tcharset=ISO-8859-1\nContent-Transfer-Encoding: Base64\n",
       Base64(kLatin1Text), kLatin1Shown, Base64(kLatin1Text).substr(0, 12)},
      // Charsets the host's converter reads: the bytes as iconv's tables give them.
      {"quoted-printable KOI8-R",
       "Content-Type: text/plain; charset=koi8-r\nContent-Transfer-Encoding: quoted-printable\n",
       QuotedPrintable("\xF0\xD2\xC9\xD7\xC5\xD4, \xCD\xC9\xD2\n"), "Привет, мир", "=F0=D2"},
      {"base64 ISO-8859-2",
       "Content-Type: text/plain; charset=ISO-8859-2\nContent-Transfer-Encoding: base64\n",
       Base64("Za\xBF\xF3\xB3\xE6 g\xEA\xB6l\xB1\n"), "Zażółć gęślą",
       Base64("Za\xBF\xF3\xB3\xE6 g\xEA\xB6l\xB1\n").substr(0, 8)},
      {"a tab in a Windows-1252 text",
       "Content-Type: text/plain; charset=windows-1252\nContent-Transfer-Encoding: base64\n",
       Base64("col\tcaf\xE9\n"), "col\tcafé", Base64("col\tcaf\xE9\n").substr(0, 8)},
  };
  for (const Case& c : cases) {
    const View view = Decoded(MboxMessage(c.headers, c.body));
    EXPECT_TRUE(view.Shows(c.shown)) << c.name;
    EXPECT_FALSE(view.Holds(c.raw)) << c.name;
    // Each case ends its headers with the transfer encoding, so the name after the last blank is
    // the encoding as written. The 2 taken off stands for that blank and the final line feed: "
    // base64\n" has 8 characters, which leaves the 6 of "base64". "Base64" must keep its capital.
    EXPECT_TRUE(view.Shows(
        "Content-Transfer-Encoding: " +
        c.headers.substr(c.headers.rfind(' ') + 1, c.headers.size() - c.headers.rfind(' ') - 2)))
        << c.name << ": the header block stays as it is";
  }
}

TEST(DecodedView, AnAlternativeShowsItsPlainTextAndHtmlOnlyMailIsConverted) {
  const std::string alternative = MboxMessage(
      "MIME-Version: 1.0\nContent-Type: multipart/alternative; boundary=\"alt\"\n",
      "--alt\nContent-Type: text/plain; charset=utf-8\nContent-Transfer-Encoding: "
      "quoted-printable\n\n" +
          QuotedPrintable(kUtf8Text) +
          "--alt\nContent-Type: text/html; charset=utf-8\n\n<p>the <b>HTML</b> part</p>\n"
          "--alt--\n");
  const View both = Decoded(alternative);
  EXPECT_TRUE(both.Shows(kUtf8Shown));
  // The capitals occur in the body of the HTML part alone. The line that names the part says
  // "text/html" and so doesn't disturb this check.
  EXPECT_FALSE(both.Holds("HTML"));
  EXPECT_FALSE(both.Holds("--alt"));
  // The 27 bytes are the markup from "<p>" to "</p>". The line feed before the closing boundary
  // belongs to the boundary and isn't counted.
  EXPECT_TRUE(both.Shows("[-- 2: text/html  27 bytes --]")) << "the other one, to be saved";
  // The plain text is shown without a line of its own that names it, so just the HTML part appears
  // here.
  EXPECT_EQ(both.parts, std::vector<std::string>{"2"});

  // Entities become their characters after the tags are read, so "&lt;today&gt;" ends as visible
  // text and isn't taken for a tag. The "=" signs of the markup pass through quoted-printable
  // first, which has to be undone before the HTML can be read.
  const std::string html = MboxMessage(
      "Content-Type: text/html; charset=iso-8859-1\nContent-Transfer-Encoding: "
      "quoted-printable\n",
      QuotedPrintable("<html><head><title>T</title><style>p {color: red}</style></head>"
                      "<body><h1>Caf\xE9 news</h1><p>Fish &amp; chips &lt;today&gt;, "
                      "<a href=\"http://example.org/secret\">see here</a>.</p>"
                      "<div>line one<br>line two</div><script>alert(1)</script></body></html>\n"));
  const View page = Decoded(html);
  EXPECT_TRUE(page.Shows("Café news"));
  EXPECT_TRUE(page.Shows("Fish & chips <today>, see here."));
  EXPECT_TRUE(page.Shows("line one"));
  EXPECT_TRUE(page.Shows("line two"));
  // Each word stands for something that must not reach the reader: tags, a link's address, the
  // style sheet and the script. "secret" occurs in the address alone.
  for (const char* hidden : {"<p>", "href", "secret", "color", "alert", "<h1>"})
    EXPECT_FALSE(page.Holds(hidden)) << hidden;
}

TEST(DecodedView, AForwardIsShownAsAMessageAndAnImageAsItsLine) {
  // Six bytes of signature and 3506 of filler make the 3,512 bytes named in the part's line, so
  // that line gives the decoded size and not the longer one of the Base64 text. As 7 and 256 have
  // no common factor, the filler runs through all byte values.
  std::string gif = "GIF89a";
  for (int i = 0; i < 3506; ++i) gif += static_cast<char>(i * 7 % 256);
  // The forward brings headers with encoded words in two charsets, and the image a file name in
  // the extended form, with its charset in front and percent codes for the bytes. All of them must
  // be shown as plain UTF-8.
  const std::string mixed = MboxMessage(
      "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=\"outer\"\n",
      "This is a multi-part message in MIME format.\n"
      "--outer\nContent-Type: text/plain; charset=us-ascii\n\nSee the forward below.\n"
      "--outer\nContent-Type: message/rfc822\n\n"
      "From: =?utf-8?q?J=C3=BCrgen_M=C3=BCller?= <jm@example.org>\n"
      "Subject: =?iso-8859-1?q?caf=E9?=\n\nThe forwarded words.\n"
      "--outer\nContent-Type: image/gif\nContent-Transfer-Encoding: base64\n"
      "Content-Disposition: attachment;\n filename*=utf-8''dingus%20fish%C3%A9.gif\n\n" +
          Base64(gif) + "--outer--\n");
  const View view = Decoded(mixed);
  EXPECT_TRUE(view.Shows("See the forward below."));
  EXPECT_TRUE(view.Shows("[-- 2: message/rfc822 --]"));
  EXPECT_TRUE(view.Shows("From: Jürgen Müller <jm@example.org>"));
  EXPECT_TRUE(view.Shows("Subject: café"));
  EXPECT_TRUE(view.Shows("The forwarded words."));
  EXPECT_TRUE(view.Shows("[-- 3: image/gif  dingus fishé.gif  3,512 bytes --]"));
  // The first text part has no line that names it, and the forwarded message counts as one part
  // however many lines it shows.
  EXPECT_EQ(view.parts, (std::vector<std::string>{"2", "3"}));
  EXPECT_FALSE(view.Holds(Base64(gif).substr(0, 20)));
}

// Base64 lines with bytes of no base64 digit between their groups of four, as damaged mail
// has them.
std::string WithGarbage(const std::string& base64) {
  std::string damaged;
  for (size_t i = 0; i < base64.size(); ++i) {
    // Both conditions hold at multiples of 12, so the two foreign bytes go in front of the
    // characters 0, 12, 24 and so on, with line breaks counted as characters too. A decoder has to
    // skip them without losing its place in the group.
    if (i % 4 == 0 && i % 3 == 0) damaged += "!%";
    damaged += base64[i];
  }
  return damaged;
}

// The unclosed part runs to the end of the message. In the last case the byte E9 starts a UTF-8
// sequence that the following blank can't continue, so this one byte becomes the replacement
// character and the rest of the line survives.
TEST(DecodedView, MalformedMimeShowsWhatCanBeRecovered) {
  struct Case {
    const char* name;
    std::string headers;
    std::string body;
    std::string shown;
  };
  const Case cases[] = {
      {"a missing closing boundary", "Content-Type: multipart/mixed; boundary=\"b\"\n",
       "--b\nContent-Type: text/plain\n\nfirst part\n--b\nContent-Type: text/plain\n\n"
       "last part, never closed\n",
       "last part, never closed"},
      {"base64 with garbage between its letters",
       "Content-Type: text/plain; charset=utf-8\nContent-Transfer-Encoding: base64\n",
       WithGarbage(Base64(kUtf8Text, 8)), kUtf8Shown},
      {"a wrong declared charset: Latin-1 bytes declared UTF-8",
       "Content-Type: text/plain; charset=utf-8\nContent-Transfer-Encoding: quoted-printable\n",
       "caf=E9 au lait\n", "caf\xEF\xBF\xBD au lait"},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(Decoded(MboxMessage(c.headers, c.body)).Shows(c.shown)) << c.name;
}

// A one-byte charset is converted a block of 64 bytes at a time: a letter above 127 is right
// at every place in a block and where the text ends.
TEST(TextInEncoding, ConvertsALetterAbove127AtEveryPlace) {
  std::string letters;
  for (int i = 0; i < 200; ++i) letters += static_cast<char>('a' + i % 26);
  // 200 letters span more than three blocks. With a lead of 63 the first accented letter is the
  // last byte of the first block and the second one falls into the next block, and a lead of 0
  // puts it at the very start.
  for (size_t lead = 0; lead <= letters.size(); ++lead) {
    const std::string plain = letters.substr(0, lead);
    // The final byte has the highest value there is and comes right at the end, at index 2 * lead
    // + 3, so the last block is also tried at many lengths.
    const std::string latin1 = plain + "\xE9t\xE9" + plain + "\xFF";
    EXPECT_EQ(TextInEncoding(latin1, TextEncoding::kLatin1),
              plain + "\xC3\xA9t\xC3\xA9" + plain + "\xC3\xBF")
        << lead;
    EXPECT_EQ(TextInEncoding(plain + "\x82", TextEncoding::kCp437), plain + "\xC3\xA9") << lead;
  }
}

// Control characters in a file name become "?", so the name can't send an escape sequence to the
// terminal, and a byte that isn't valid UTF-8 becomes the replacement character. With no name, its
// place and the blanks around it vanish.
TEST(PartLine, NamesAPartOnOneLineOfUtf8) {
  struct Case {
    const char* fileName;
    const char* line;
  };
  const Case cases[] = {
      {"", "[-- 3: image/gif  3,512 bytes --]"},
      {"fish\xC3\xA9.gif", "[-- 3: image/gif  fish\xC3\xA9.gif  3,512 bytes --]"},
      {"x\033]0;T\a.gif", "[-- 3: image/gif  x?]0;T?.gif  3,512 bytes --]"},
      {"fish%\xA9.gif", "[-- 3: image/gif  fish%\xEF\xBF\xBD.gif  3,512 bytes --]"},
  };
  for (const Case& c : cases) {
    MimePart part;
    part.number = "3";
    part.type = "image/gif";
    part.fileName = c.fileName;
    EXPECT_EQ(PartLine(part, 3512), c.line) << c.fileName;
  }
}

// Plain text in 7bit or 8bit can be shown as it stands and doesn't count. Another content type is
// enough by itself, and so is an encoding that must be undone. Values are compared without regard
// to case and may stand on a folded line, but the header name must match from its start, which
// excludes "X-Content-Type".
TEST(MimeItem, TheHeaderBlockTellsAMimeItem) {
  struct Case {
    const char* header;
    bool mime;
  };
  const Case cases[] = {
      {"Subject: plain\n", false},
      {"Content-Type: text/plain; charset=utf-8\n", false},
      {"Content-Type: TEXT/PLAIN\nContent-Transfer-Encoding: 8bit\n", false},
      {"Content-Transfer-Encoding: 7BIT\n", false},
      {"Content-Transfer-Encoding: quoted-printable\n", true},
      {"Content-Type: text/plain\nContent-Transfer-Encoding: base64\n", true},
      {"Content-Type: multipart/mixed;\n boundary=x\n", true},
      {"Content-Type: text/html\n", true},
      {"Content-Type:\n application/pdf\n", true},
      {"X-Content-Type: text/html\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsMimeItem(c.header), c.mime) << c.header;
}

// Paragraphs are parted by an empty line, list items and "br" by a line break alone, and the text
// ends with one line feed. Runs of blanks and line feeds shrink to one blank except inside "pre".
// The no-break space stays the character it is, and missing end tags do no harm.
TEST(HtmlText, BlocksBreakLinesAndPreKeepsItsOwn) {
  struct Case {
    const char* html;
    const char* text;
  };
  const Case cases[] = {
      {"<p>one</p><p>two</p>", "one\n\ntwo\n"},
      {"<ul><li>a</li><li>b</li></ul>", "a\nb\n"},
      {"a<br>b<br/>c", "a\nb\nc\n"},
      {"<pre>  x\n\n  y</pre>", "  x\n\n  y\n"},
      {"<p>  spaced\n   out  </p>", "spaced out\n"},
      {"&eacute;&#233;&#x263A;&nbsp;", "éé☺\xC2\xA0\n"},
      {"<p>unclosed <b>bold", "unclosed bold\n"},
      {"<p>caf\xE9 declared UTF-8</p>", "caf\xEF\xBF\xBD declared UTF-8\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlToText(c.html, "utf-8"), c.text) << c.html;
}

}  // namespace
}  // namespace tolvar
