// A mail message taken apart into its MIME parts, by GMime behind an interface of our own, so
// that the folders above never meet the library. Malformed MIME (a missing closing boundary,
// base64 with garbage) is read as GMime reads it: whatever can be recovered is given.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar {

// One part of a message. A multipart holds its parts in `parts`; a message/rfc822 part holds
// the enclosed message's header block in `headerBlock` and its body as the one entry of
// `parts`; any other part is a leaf, whose bytes the message decodes when asked.
struct MimePart {
  std::string number;       // as the user sees it: "1", "2", "2.1"
  std::string type;         // "text/plain", lower case
  std::string fileName;     // UTF-8, RFC 2231 and encoded words decoded; may hold anything
  std::string charset;      // as declared, empty when none
  std::string disposition;  // "inline", "attachment", lower case, or empty
  std::string headerBlock;  // of an enclosed message, one field a line
  std::vector<MimePart> parts;
  size_t object = 0;  // which of the message's parts this is, for the message alone

  bool IsMultipart() const { return type.starts_with("multipart/"); }
  bool IsMessage() const { return type == "message/rfc822"; }
};

// A message read into its tree of parts. It reads the message's bytes where they lie, so they
// must outlive it.
class MimeMessage {
 public:
  // The body of `message` (its header block and body, as they stand in the file) as a tree
  // of parts: the body itself is part "1" unless it is a multipart, whose parts are "1",
  // "2", ... None when nothing can be read as a message.
  static std::optional<MimeMessage> Parse(std::string_view message);

  MimeMessage(MimeMessage&&) noexcept;
  MimeMessage& operator=(MimeMessage&&) noexcept;
  ~MimeMessage();

  const MimePart& Root() const { return root_; }

  // The part numbered `number`, a leaf or not; null when there is none.
  const MimePart* Find(std::string_view number) const;

  // A leaf's decoded bytes (quoted-printable, base64 and uuencode undone); of a message/rfc822
  // part, the enclosed message as it stands; nothing of a multipart.
  std::string Content(const MimePart& part) const;

  // The size of Content of a leaf, a base64 one counted without decoding it.
  uint64_t DecodedSize(const MimePart& part) const;

 private:
  struct Objects;
  MimeMessage(std::unique_ptr<Objects> objects, MimePart root);

  std::unique_ptr<Objects> objects_;
  MimePart root_;
};

}  // namespace tolvar
