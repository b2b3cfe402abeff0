// MIME mails of real shape, whose encoded parts the test encodes itself from the text it
// keeps: what the program decodes is compared with that text, never with its own reading.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tolvar::testing {

inline std::string Base64(std::string_view bytes, size_t lineLength = 76) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string flat;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) value |= static_cast<unsigned char>(bytes[i + 2]);
    flat += kDigits[(value >> 18) & 63];
    flat += kDigits[(value >> 12) & 63];
    flat += i + 1 < bytes.size() ? kDigits[(value >> 6) & 63] : '=';
    flat += i + 2 < bytes.size() ? kDigits[value & 63] : '=';
  }
  std::string lines;
  for (size_t i = 0; i < flat.size(); i += lineLength) lines += flat.substr(i, lineLength) + "\n";
  return lines;
}

// Quoted-printable: bytes above 126 and "=" as =XX, lines kept, none longer than the rule's
// 76 (a soft break "=" where one would be).
inline std::string QuotedPrintable(std::string_view text) {
  std::string out;
  size_t column = 0;
  for (const char c : text) {
    if (c == '\n') {
      out += '\n';
      column = 0;
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    std::string piece(1, c);
    if (byte > 126 || c == '=') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "=%02X", byte);
      piece = hex;
    }
    if (column + piece.size() > 75) {
      out += "=\n";
      column = 0;
    }
    out += piece;
    column += piece.size();
  }
  return out;
}

// A mailbox message: its postmark, the header lines given (each ended by "\n"), an empty
// line, the body.
inline std::string MboxMessage(std::string_view headers, std::string_view body) {
  return "From sender@example.org Mon Dec  7 10:00:00 2026\n"
         "From: Sender <sender@example.org>\nTo: reader@example.org\n"
         "Date: Mon, 7 Dec 2026 10:00:00 +0100\n" +
         std::string(headers) + "\n" + std::string(body) + "\n";
}

}  // namespace tolvar::testing
