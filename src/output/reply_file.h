// Reply files for the outside mailer: their names (NETTAMER or NETMAIL conventions), the
// header lines a mail or a news reply starts with, the address a mail reply goes to, and
// the file itself, taken under the first free name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_files.h"
#include "state/state.h"

namespace tolvar {

// The header fields of the item replied to, as the header summary keeps them.
struct ReplyHeaders {
  std::string newsgroups;  // the Newsgroups line as found; not empty: a news reply
  std::string replyTo;     // the summary's Reply-To line
  std::string from;        // the summary's From line
  std::string subject;     // the summary's Subject line
  bool News() const { return !newsgroups.empty(); }
};
ReplyHeaders ReplyHeadersOf(const State& s);

// The viewer's marks: MarkTop and MarkEnd.
struct MarkedLines {
  int top = 0;
  int end = 0;
};

// "MAIL.$12" / "USENET.$1" (NETTAMER), "MAIL0012.OUT" (NETMAIL, news or mail alike).
std::string ReplyFileName(bool netmailNames, bool news, int number);

// The subject of the item without its keyword and blanks; empty when it has none.
std::string ReplySubjectText(std::string_view subjectLine);

// The address a mail reply goes to: found in the marked line when one line is marked (read as
// the item shows it), else in the Reply-To line, else in the From line. None for a marked
// region, or when none of them holds one.
std::optional<std::string> ReplyAddressOf(const ReplyHeaders& headers, MarkedLines marks,
                                          std::string_view markedLine, bool brackets);
// The address in a header line or a line of text: the first mailbox of the field's address
// list, else (text that is no address list) the first blank-separated word holding "@"
// outside quoted strings and comments, one "<" before it and one ">" after it dropped. Without
// its angle brackets (brackets false) or with them (true); none when the text has none.
std::optional<std::string> FindAddress(std::string_view text, bool brackets);

// The whole start of a reply file, lines ended by CR LF. A mail reply: the address (or a
// placeholder to fill in when there is none), the subject, an empty line. A news reply:
// "post", the sender, the Newsgroups line, the subject, an empty line.
std::string ReplyFileText(const ReplyHeaders& headers, const std::optional<std::string>& address,
                          std::string_view userEmail);

struct CreatedReply {
  int error = dos_error::kNone;  // 0: `name` holds the whole text
  std::string name;              // `directory` + the file name used
  int number = 0;                // the reply number in that name
};

// Creates the reply file under the first name from `number` on (at least 1) that nothing
// holds yet, in `directory` ("" = the current one, else ending in "\"). Each name is taken
// by creating the file exclusively, so another program's file is never written; a file that
// cannot be written whole is removed again.
CreatedReply CreateReplyFile(const DosFiles& files, std::string_view directory, bool netmailNames,
                             bool news, int number, std::string_view text);

}  // namespace tolvar
