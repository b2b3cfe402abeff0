// A Maildir of real shape, written by the test: messages in new/ and cur/ with their flags in
// their names, LF line ends, a bounce, a message of MIME headers and a subject alone, a
// half-delivered file in tmp/ and a "." file in cur/. The test keeps its own list of the
// message files, in delivery order, to check what the program did against.
#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace tolvar::testing {

struct MaildirMessage {
  std::string file;  // below the Maildir: "cur/NAME" or "new/NAME"
  std::string text;
  std::string subject;  // as the item list shows it
};

// A plain message `n` with LF line ends.
inline std::string MaildirText(int n, const std::string& subject) {
  return "Return-Path: <sender" + std::to_string(n) + "@example.org>\n" +
         "Delivered-To: reader@example.org\n" + "From: Sender " + std::to_string(n) + " <sender" +
         std::to_string(n) + "@example.org>\n" + "To: reader@example.org\n" +
         "Subject: " + subject + "\n" + "Date: Tue, 14 Nov 2023 22:13:2" + std::to_string(n % 10) +
         " +0000\n" + "Message-ID: <" + std::to_string(n) + "@example.org>\n\n" +
         "Dear reader,\n\nthis is message " + std::to_string(n) + ".\n";
}

inline std::vector<MaildirMessage> MaildirMessages() {
  const std::string bounce =
      "From: Mail Delivery System <MAILER-DAEMON@mx.example.org>\n"
      "To: reader@example.org\n"
      "Subject: Undelivered Mail Returned to Sender\n"
      "Date: Tue, 14 Nov 2023 22:15:00 +0000\n"
      "MIME-Version: 1.0\n"
      "Content-Type: multipart/report; report-type=delivery-status; boundary=\"B1\"\n\n"
      "--B1\nContent-Type: text/plain\n\nI'm sorry to have to inform you that your message\n"
      "could not be delivered.\n\n"
      "--B1\nContent-Type: message/rfc822\n\n"
      "From: reader@example.org\nTo: nobody@example.net\nSubject: lost\n\nhello\n--B1--\n";
  const std::string mimeOnly =
      "MIME-Version: 1.0\nContent-Type: text/plain; charset=utf-8\n"
      "Content-Transfer-Encoding: 8bit\nSubject: MIME headers and a subject\n\n"
      "caf\xC3\xA9 and nothing else\n";
  return {
      {"cur/1700000100.M100P4242.mail.example.org,S=390,W=400:2,S", MaildirText(1, "first read"),
       "first read"},
      {"cur/1700000200.M200P4242.mail.example.org,S=390,W=400:2,RS",
       MaildirText(2, "second replied"), "second replied"},
      {"cur/1700000300.M300P4242.mail.example.org:2,", bounce,
       "Undelivered Mail Returned to Sender"},
      {"new/1700000400.M400P4242.mail.example.org", mimeOnly, "MIME headers and a subject"},
      {"new/1700000500.M500P4242.mail.example.org", MaildirText(5, "fifth unseen"), "fifth unseen"},
  };
}

// Writes the Maildir at `dir` (below the scratch root) with `messages`, a half-delivered
// file in tmp/ and a "." file in cur/.
inline void WriteMaildir(const ScratchDirectory& tree, const std::string& dir,
                         const std::vector<MaildirMessage>& messages = MaildirMessages()) {
  tree.MakeDirectory(dir + "/cur");
  tree.MakeDirectory(dir + "/new");
  tree.WriteFile(dir + "/tmp/1700000600.M600P4242.mail.example.org",
                 "From: late@example.org\nSubject: still on its way\n");
  tree.WriteFile(dir + "/cur/.keywords", "0 $Junk\n");
  for (const MaildirMessage& message : messages)
    tree.WriteFile(dir + "/" + message.file, message.text);
}

// Every file below the directory, by its path there, with its bytes.
inline std::map<std::string, std::string> FilesBelow(const ScratchDirectory& tree,
                                                     const std::string& dir) {
  std::map<std::string, std::string> files;
  const std::filesystem::path root = tree.Path(dir);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().lexically_relative(root).string();
    files[name] = tree.ReadFile(dir + "/" + name);
  }
  return files;
}

// The files but those named.
inline std::map<std::string, std::string> Without(std::map<std::string, std::string> files,
                                                  const std::vector<std::string>& gone) {
  for (const std::string& name : gone) files.erase(name);
  return files;
}

}  // namespace tolvar::testing
