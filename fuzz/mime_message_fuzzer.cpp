// Any bytes read as a MIME message and shown decoded: every part's counted size is the size
// of its decoded bytes, every line shown is UTF-8 without a line feed, every part a line names
// can be found for saving, and HTML of any bytes becomes UTF-8 text.
#include <string>

#include "fuzz_check.h"
#include "mime/decoded_view.h"
#include "mime/part_text.h"
#include "platform/html_text.h"
#include "platform/mime_message.h"
#include "platform/quoted_printable.h"

using namespace tolvar;

namespace {

void CheckParts(const MimeMessage& message, const MimePart& part) {
  if (!part.IsMultipart() && !part.IsMessage())
    FUZZ_CHECK(message.DecodedSize(part) == message.Content(part).size());
  for (const MimePart& inner : part.parts) CheckParts(message, inner);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (const std::optional<MimeMessage> message = MimeMessage::Parse(bytes)) {
    CheckParts(*message, message->Root());
    static const Charsets charsets;
    const ViewCharsets view{
        charsets, TextEncoding::kCp437, TextEncoding::kCp437,
        [](std::string_view line) { return TextInEncoding(line, TextEncoding::kCp437); }};
    DecodedView(bytes, view, [&](std::string_view text, std::string_view part) {
      FUZZ_CHECK(IsUtf8(text));
      FUZZ_CHECK(text.find('\n') == std::string_view::npos);
      FUZZ_CHECK(part.empty() || message->Find(part) != nullptr);
      return true;
    });
  }
  FUZZ_CHECK(IsUtf8(HtmlToText(bytes, "utf-8")));
  FUZZ_CHECK(DecodeQuotedPrintable(bytes).size() <= bytes.size());
  return 0;
}
