// Mailfiles with their indexes on a scratch drive C:, for the tests of the rewrite: mails
// whose text and index record name their number, so that a test can say which mail went
// where, in which place and under which number.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "mailfile/index_format.h"
#include "platform/dos_files.h"
#include "rewrite/rewrite.h"
#include "support/scratch_directory.h"
#include "support/scratch_drive.h"
#include "text/basic_text.h"

namespace tolvar::testing {

// Mail number `n` in News/Mail form, ended by a "." line, each line ended by `end`.
inline std::string NewsMail(int n, std::string_view end = "\r\n") {
  const std::string e(end);
  return "From: sender" + std::to_string(n) + "@example.org" + e + "To: reader@example.org" + e +
         "Subject: mail number " + std::to_string(n) + e + e + "body of mail " + std::to_string(n) +
         e + "." + e;
}

// Mail number `n` of a loosely formatted file: a header block, a body, a blank line after.
inline std::string FuzzyMail(int n, std::string_view end = "\r\n") {
  const std::string e(end);
  return "From: sender" + std::to_string(n) + "@example.org" + e + "To: reader@example.org" + e +
         "Subject: mail number " + std::to_string(n) + e + e + "body of mail " + std::to_string(n) +
         e + e;
}

// The index record of mail `mail` at a 1-based position, with a mark code, a number and the
// line count the splitting pass gives it.
inline std::string Record(int64_t position, std::string_view code, int number, int mail,
                          int lines = 5) {
  RememberedHeaders headers;
  headers.from = "From: sender" + std::to_string(mail) + "@example.org";
  headers.to = "To: reader@example.org";
  headers.subject = "Subject: mail number " + std::to_string(mail);
  std::string lineA = RecordLine1(position, ItemMark::None, headers);
  lineA.replace(9, 3, code);
  return lineA + "\r\n" + RecordLine2(number, lines, headers) + "\r\n";
}

inline std::string Header(std::string_view text) { return FixedField(text, 80) + "\r\n"; }

// One mail of a Mailfile as a test writes it.
struct TestMail {
  std::string text;
  int mail = 0;  // the number its record names
  ItemMark mark = ItemMark::None;
};

inline std::string CodeOf(ItemMark mark) { return std::string(MarkCode(mark)); }

class RewriteBox {
 public:
  RewriteBox() : files(FilesOnDriveC(tree)) {}

  // Writes NAME (a path below C:\) holding the mails, and INDEX with a record for each,
  // recording the Mailfile's size as an index pass does; returns the request for `action`.
  RewriteRequest WriteMailfile(const std::string& name, const std::string& index,
                               const std::vector<TestMail>& mails, ListAction action,
                               SourceType type = SourceType::NewsMail) {
    std::string text, records;
    RewriteRequest request;
    for (size_t i = 0; i < mails.size(); ++i) {
      const int64_t position = static_cast<int64_t>(text.size()) + 1;
      records += Record(position, CodeOf(mails[i].mark), static_cast<int>(i) + 1, mails[i].mail);
      request.items.push_back({position, mails[i].mark});
      text += mails[i].text;
    }
    tree.WriteFile(name, text);
    const std::string description = type == SourceType::Fuzzy ? "Digest/Mails" : "News/Mail";
    tree.WriteFile(index, Header("* " + std::to_string(text.size()) + " " + description +
                                 " in File " + DosName(name)) +
                              records);
    request.listAction = action;
    request.type = type;
    request.split = type == SourceType::Fuzzy ? SplitType::Fuzzy : SplitType::NewsMail;
    request.sourceFile = DosName(name);
    request.indexFile = DosName(index);
    return request;
  }

  // "C:\A\B" for the path "A/B" below the root.
  static std::string DosName(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return "C:\\" + path;
  }

  RewriteResult Run(const RewriteRequest& request) { return RunRewrite(files, request); }

  // The names in a directory below the root, sorted: nothing else was left behind.
  std::vector<std::string> Names(std::string_view directory = "") const {
    const std::set<std::string> names = tree.Names(directory);
    return {names.begin(), names.end()};
  }

  ScratchDirectory tree;
  DosFiles files;
};

}  // namespace tolvar::testing
