// A Mailfile of three items side by side in three character sets, as today's mail comes:
// UTF-8 without a declaration (with encoded words in its header), Latin-1 declared by its
// Content-Type, and DOS text (box drawing, a CP437 umlaut and a tab).
#pragma once

#include <string>

namespace tolvar::testing {

inline std::string CharsetItem(const std::string& header, const std::string& body) {
  return header + "To: reader@example.org\r\nDate: Mon, 7 Dec 2026 10:00:00\r\n\r\n" + body +
         "\r\n\r\n.\r\n";
}

inline const std::string kMixedCharsets =
    CharsetItem(
        "From: =?utf-8?q?J=C3=BCrgen_M=C3=BCller?= <jm@example.org>\r\n"
        "Subject: =?utf-8?b?R3LDvMOfZSDigJQgVVRGLTggdGVzdA==?=\r\n",
        "Gr\xC3\xBC\xC3\x9F"
        "e aus M\xC3\xBCnchen \xE2\x80\x94 \xE6\x97\xA5\xE6\x9C\xAC") +
    CharsetItem(
        "From: =?iso-8859-1?q?Fran=E7ois?= <fl@example.org>\r\nSubject: caf\xE9\r\n"
        "Content-Type: text/plain;\r\n charset=\"iso-8859-1\"\r\n",
        "Fran\xE7ois Lef\xE8vre, Caf\xE9 cr\xE8me") +
    CharsetItem("From: dos@example.org\r\nSubject: boxes\r\n",
                "\xC9\xCD\xCD\xBB \x81"
                "ber\tTab");

// Mail in charsets the host's converter reads: KOI8-R and ISO-8859-2 declared, Japanese
// in ISO-2022-JP (shifts in and out of JIS X 0208) and Shift_JIS, and an undeclared Cyrillic
// text in Windows-1251. The bytes are each charset's codes for the characters.
inline const std::string kHostCharsets =
    CharsetItem(
        "From: ivan@example.ru\r\nSubject: =?KOI8-R?B?8NLJ18XU?=\r\n"
        "Content-Type: text/plain; charset=KOI8-R\r\n",
        "\xF0\xD2\xC9\xD7\xC5\xD4, \xCD\xC9\xD2!") +
    CharsetItem(
        "From: anna@example.pl\r\nSubject: =?iso-8859-2?q?=A3=F3d=BC?=\r\n"
        "Content-Type: text/plain; charset=\"iso-8859-2\"\r\n",
        "Za\xBF\xF3\xB3\xE6 g\xEA\xB6l\xB1 ja\xBC\xF1") +
    CharsetItem(
        "From: =?ISO-2022-JP?B?GyRCOzNFRBsoQg==?= <yamada@example.jp>\r\nSubject: jis\r\n"
        "Content-Type: text/plain; charset=ISO-2022-JP\r\n",
        "a\x1B$B;3ED\x1B(Bb") +
    CharsetItem(
        "From: sjis@example.jp\r\nSubject: sjis\r\n"
        "Content-Type: text/plain; charset=Shift_JIS\r\n",
        "\x8E\x52\x93\x63 san") +
    CharsetItem("From: undeclared@example.ru\r\nSubject: cp1251\r\n", "\xCF\xF0\xE8\xE2\xE5\xF2");

}  // namespace tolvar::testing
