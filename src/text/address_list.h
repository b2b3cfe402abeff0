// The addresses of a mail header's address list (From:, Reply-To:, To:): the addr-address of
// each mailbox, read as RFC 5322 writes them. Pure text rules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvar {

// The addr-address of every mailbox of `list`, in order: the part between "<" and ">" when a
// mailbox has one, else the mailbox itself; a group ("name: a@b, c@d;") gives its members.
// Display names (quoted or not, with their quoted-pairs and commas) and comments in
// parentheses are never an address, and blanks and comments inside an addr-address are dropped.
// A mailbox whose addr-address is not local-part "@" domain gives nothing. Unclosed quotes,
// comments and brackets run to the end of the text.
std::vector<std::string> MailboxAddresses(std::string_view list);

// The text with each quoted string and each comment in parentheses replaced by one blank:
// what is left to look for a loosely written address in.
std::string WithoutQuotesAndComments(std::string_view text);

// The value of a header field line ("From: ..."): the text after the field name and its
// colon; the whole text when it does not begin with a field name.
std::string_view HeaderFieldValue(std::string_view line);

}  // namespace tolvar
