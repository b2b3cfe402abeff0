// Messages of real shape for mbox files, each whole with its postmark line and the empty line
// that parts it from the next: the test keeps the list, so that every split, rewrite and join
// is checked against the messages it wrote rather than against the program's own reading.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvar::testing {

// `text` with each "\n" made `end`.
inline std::string WithLineEnds(std::string_view text, std::string_view end) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += end;
    else
      out += c;
  }
  return out;
}

// The kinds of message that split wrongly at header blocks.
enum class MboxKind {
  Plain,        // four header lines, a body
  Bounce,       // a delivery report holding the returned message as message/rfc822
  Forward,      // a forwarded message with its own header lines in the body
  QuotedPatch,  // a patch in the body, its own postmark line quoted ">From "
  FromQuotes,   // body lines beginning "From " and ">From ", quoted as mbox writers do
  MimeOnly,     // only a Subject and MIME header lines: fewer than three counted headers
  Empty,        // a postmark line and nothing else, two lines before the next postmark
  ProseFrom,    // a body line "From the ..." after an empty line, which is no postmark
};

inline std::string MboxBody(MboxKind kind, int n) {
  const std::string id = std::to_string(n);
  switch (kind) {
    case MboxKind::Plain:
      return "Dear reader,\n\nthis is message " + id + ".\n";
    case MboxKind::Bounce:
      return "This is a MIME-encapsulated message\n\n--b" + id +
             "\nContent-Type: text/plain\n\nThe original message was received at Mon, 2 Mar "
             "2026 10:00:00\n\n--b" +
             id +
             "\nContent-Type: message/rfc822\n\nFrom: reader@example.org\nTo: "
             "gone@example.net\nSubject: lost in the post\nDate: Mon, 2 Mar 2026 09:59:00 "
             "+0000\n\nthe returned text of " +
             id + "\n\n--b" + id + "--\n";
    case MboxKind::Forward:
      return "See below.\n\n---------- Forwarded message ---------\nFrom: Ann "
             "<ann@example.org>\nDate: Sun, 1 Mar 2026 08:00:00 +0100\nSubject: the plan\nTo: "
             "team@example.org\n\nThe forwarded words of " +
             id + ".\n";
    case MboxKind::QuotedPatch:
      return "Please apply:\n\n>From 0123456789abcdef Mon Sep 17 00:00:00 2001\nFrom: Dev "
             "<dev@example.org>\nDate: Tue, 3 Mar 2026 12:00:00 +0000\nSubject: [PATCH] fix "
             "it\n\n---\n a.c | 2 +-\n\ndiff --git a/a.c b/a.c\n--- a/a.c\n+++ b/a.c\n@@ -1 +1 "
             "@@\n-old\n+new " +
             id + "\n";
    case MboxKind::FromQuotes:
      return "Some lines:\n\n>From here on it is quoted.\n\n>>From two levels.\nFromage is "
             "cheese " +
             id + ".\n";
    case MboxKind::MimeOnly:
      return "only MIME header lines above, message " + id + "\n";
    case MboxKind::Empty:
      return "";
    case MboxKind::ProseFrom:
      return "Hello,\n\nFrom the desk of the editor " + id + ": all is well.\n";
  }
  return {};
}

inline std::string MboxHeader(MboxKind kind, int n) {
  const std::string id = std::to_string(n);
  if (kind == MboxKind::MimeOnly)
    return "Subject: MIME message " + id +
           "\nMIME-Version: 1.0\nContent-Type: text/plain; charset=utf-8\n"
           "Content-Transfer-Encoding: 8bit\n";
  std::string header =
      "Return-Path: <sender" + id + "@example.org>\nFrom: Sender " + id + " <sender" + id +
      "@example.org>\nTo: reader@example.org\nSubject: " +
      (kind == MboxKind::Bounce ? "Undelivered Mail Returned to Sender" : "message number " + id) +
      "\nDate: Wed, 4 Mar 2026 10:00:00 +0000\n";
  if (kind == MboxKind::Bounce)
    header += "MIME-Version: 1.0\nContent-Type: multipart/report; boundary=\"b" + id + "\"\n";
  return header;
}

// Message `n` of `kind`: its postmark line, its header block, its body and the empty line
// after it, each line ended by `end`.
inline std::string MboxMessage(int n, MboxKind kind = MboxKind::Plain,
                               std::string_view end = "\n") {
  const std::string postmark =
      "From sender" + std::to_string(n) + "@example.org Wed Mar  4 10:00:00 2026\n";
  if (kind == MboxKind::Empty) return WithLineEnds(postmark + "\n", end);
  return WithLineEnds(postmark + MboxHeader(kind, n) + "\n" + MboxBody(kind, n) + "\n", end);
}

// One message of every kind, numbered from 1, in this order.
inline std::vector<MboxKind> EveryMboxKind() {
  return {MboxKind::Plain,       MboxKind::Bounce,     MboxKind::Forward,
          MboxKind::QuotedPatch, MboxKind::FromQuotes, MboxKind::MimeOnly,
          MboxKind::Empty,       MboxKind::ProseFrom,  MboxKind::Plain};
}

inline std::vector<std::string> MboxMessages(std::string_view end = "\n") {
  std::vector<std::string> messages;
  const std::vector<MboxKind> kinds = EveryMboxKind();
  for (size_t i = 0; i < kinds.size(); ++i)
    messages.push_back(MboxMessage(static_cast<int>(i) + 1, kinds[i], end));
  return messages;
}

inline std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += part;
  return text;
}

}  // namespace tolvar::testing
