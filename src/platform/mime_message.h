// A mail message taken apart into its MIME parts, by GMime behind an interface of our own, so
// that the folders above never meet the library. Malformed MIME (a missing closing boundary,
// base64 with garbage) is read as GMime reads it: whatever can be recovered is given.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar {

// One part of a message. A multipart holds its parts in `parts`; a message/rfc822 part holds
// the enclosed message's header block in `content` and its body as the one entry of `parts`;
// any other part is a leaf whose `content` is its decoded bytes (quoted-printable, base64 and
// uuencode undone).
struct MimePart {
  std::string number;       // as the user sees it: "1", "2", "2.1"
  std::string type;         // "text/plain", lower case
  std::string fileName;     // UTF-8, RFC 2231 and encoded words decoded; may hold anything
  std::string charset;      // as declared, empty when none
  std::string disposition;  // "inline", "attachment", lower case, or empty
  std::string content;
  std::vector<MimePart> parts;

  bool IsMultipart() const { return type.starts_with("multipart/"); }
  bool IsMessage() const { return type == "message/rfc822"; }
};

// The body of `message` (its header block and body, as they stand in the file) as a tree of
// parts: the body itself is part "1" unless it is a multipart, whose parts are "1", "2", ...
// None when nothing can be read as a message.
std::optional<MimePart> ParseMimeMessage(std::string_view message);

// The part numbered `number` of the tree, a leaf or not; null when there is none.
const MimePart* FindMimePart(const MimePart& root, std::string_view number);

}  // namespace tolvar
