/*
 * Composes the opening lines of a mail or news reply and writes them to a newly created file.
 * ReplyHeadersOf copies the header fields out of the state; the address search and ReplyFileText
 * work on that copy, and CreateReplyFile stores the finished text under a free name. A non-empty
 * Newsgroups line makes it a news reply, which changes the layout and, under NETTAMER names, the
 * file name.
 */
#include "output/reply_file.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/safe_writing.h"
#include "reader/header_summary.h"
#include "text/address_list.h"
#include "text/basic_text.h"
#include "text/line_words.h"

namespace tolvar {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kNoAddress = "(NO ADDRESS found - insert any here !)";
constexpr std::string_view kNoMailSubject =
    "Re: (SUBJECT here or line all empty; NEXT LINE MUST BE EMPTY too !)";
constexpr std::string_view kNoNewsSubject =
    "(SUBJECT here or leave empty -- ! NEXT LINE MUST BE EMPTY ! )";
constexpr size_t kSubjectKeyword = 8;  // "Subject:"
constexpr size_t kNetmailDigits = 4;

// "Re: " and the subject, unless it answers already; `missing` when there is none.
std::string SubjectLine(std::string_view subjectLine, std::string_view missing) {
  // "Subject: Hello" becomes "Re: Hello", while "Subject: re: Hello" stays "re: Hello", so
  // repeated replies do not pile up prefixes.
  const std::string subject = ReplySubjectText(subjectLine);
  if (subject.empty()) return std::string(missing);
  if (StartsWithNoCase(subject, "re:")) return subject;
  return "Re: " + subject;
}

void AddLine(std::string& text, std::string_view line) {
  text += line;
  text += kLineEnd;
}

// Writes the whole text and syncs it; on any failure the file is removed again.
int WriteWhole(const DosFiles& files, const std::string& name, File& file, std::string_view text) {
  return KeepOrRemove(files, name, file, file.WriteAll(text) && file.Sync());
}

// The first word holding "@", one "<" at its start and one ">" at its end dropped.
std::optional<std::string> LooseAddress(std::string_view text) {
  for (std::string_view word : Words(text)) {
    if (word.find('@') == std::string_view::npos) continue;
    if (word.starts_with('<')) word.remove_prefix(1);
    if (word.ends_with('>')) word.remove_suffix(1);
    return std::string(word);
  }
  return std::nullopt;
}

}  // namespace

ReplyHeaders ReplyHeadersOf(const State& s) {
  return {s.HdrNewsgroups, s.HdrReplyTo, s.HdrFrom, s.HdrSubject};
}

std::string ReplyFileName(bool netmailNames, bool news, int number) {
  const std::string n = std::to_string(number);
  if (netmailNames) {
    // Pads to four digits: 12 gives "0012". The min keeps the unsigned subtraction from wrapping
    // when the number is longer, so 12345 is written with all its digits.
    return "MAIL" + std::string(kNetmailDigits - std::min(n.size(), kNetmailDigits), '0') + n +
           ".OUT";
  }
  return (news ? "USENET.$" : "MAIL.$") + n;
}

std::string ReplySubjectText(std::string_view subjectLine) {
  // The summary's stand-in for a missing Subject line is no subject.
  if (subjectLine == kNoSubjectText) return {};
  const std::string_view line = TrimLeft(subjectLine);
  // The keyword is cut off by length, without checking what it says. A line of eight characters or
  // fewer has no subject, and the test also keeps substr within the line.
  if (line.size() <= kSubjectKeyword) return {};
  return std::string(Trim(line.substr(kSubjectKeyword)));
}

std::optional<std::string> ReplyAddressOf(const ReplyHeaders& headers, MarkedLines marks,
                                          std::string_view markedLine, bool brackets) {
  if (marks.end != 0) return std::nullopt;
  // A marked line is the user's own choice: when it holds no address the result is none, with no
  // fall back to the headers.
  if (marks.top > 0) return FindAddress(markedLine, brackets);
  // Reply-To comes first; From is tried only when Reply-To yields no address.
  for (const std::string* line : {&headers.replyTo, &headers.from}) {
    if (auto address = FindAddress(*line, brackets)) return address;
  }
  return std::nullopt;
}

std::optional<std::string> FindAddress(std::string_view text, bool brackets) {
  const std::vector<std::string> mailboxes = MailboxAddresses(HeaderFieldValue(text));
  std::optional<std::string> address;
  if (!mailboxes.empty()) {
    address = mailboxes.front();
  } else {
    address = LooseAddress(WithoutQuotesAndComments(text));
  }
  // Both searches give the bare address, so the brackets are added once, here.
  if (address && brackets) return "<" + *address + ">";
  return address;
}

std::string ReplyFileText(const ReplyHeaders& headers, const std::optional<std::string>& address,
                          std::string_view userEmail) {
  std::string text;
  if (headers.News()) {
    AddLine(text, "post");
    AddLine(text, "From: " + std::string(userEmail));
    AddLine(text, headers.newsgroups);
    AddLine(text, "Subject: " + SubjectLine(headers.subject, kNoNewsSubject));
  } else {
    AddLine(text, address ? std::string_view(*address) : kNoAddress);
    AddLine(text, SubjectLine(headers.subject, kNoMailSubject));
  }
  // The empty line ends the header part; a quotation appended later follows it.
  AddLine(text, "");
  return text;
}

CreatedReply CreateReplyFile(const DosFiles& files, std::string_view directory, bool netmailNames,
                             bool news, int number, std::string_view text) {
  for (number = std::max(number, 1);; ++number) {
    std::string name = std::string(directory) + ReplyFileName(netmailNames, news, number);
    OpenedFile created = files.CreateNew(name);
    // Only a name already taken moves on to the next number; other errors end the search. At
    // INT_MAX the taken name is reported as an error, because counting on would overflow.
    if (created.error == dos_error::kFileExists && number < INT_MAX) continue;
    if (created.error != dos_error::kNone) return {created.error, std::move(name), number};
    // Braced initializers are evaluated from left to right, so WriteWhole has finished with the
    // name before it is moved into the result. Reordering the fields of CreatedReply would break
    // this.
    return {WriteWhole(files, name, created.file, text), std::move(name), number};
  }
}

}  // namespace tolvar
