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

}  // namespace tolvar::testing
