#include "platform/mime_message.h"

#include <gmime/gmime.h>

#include <algorithm>
#include <memory>

namespace tolvar {
namespace {

// GMime is set up once, the first time a message is read, and shut down when the program
// ends.
class GMimeLibrary {
 public:
  GMimeLibrary() { g_mime_init(); }
  ~GMimeLibrary() { g_mime_shutdown(); }
  GMimeLibrary(const GMimeLibrary&) = delete;
  GMimeLibrary& operator=(const GMimeLibrary&) = delete;
};

void EnsureGMime() { static const GMimeLibrary library; }

struct Unref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using Owned = std::unique_ptr<T, Unref>;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  });
  return text;
}

std::string Text(const char* text) { return text ? text : ""; }

std::string OwnedText(char* text) {
  std::string copy = Text(text);
  g_free(text);
  return copy;
}

// The bytes a stream of memory holds.
std::string StreamBytes(GMimeStream* stream) {
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream));
  if (!bytes || bytes->len == 0) return {};
  return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

std::string DecodedContent(GMimePart* part) {
  GMimeDataWrapper* wrapper = g_mime_part_get_content(part);
  if (!wrapper) return {};
  Owned<GMimeStream> stream(g_mime_stream_mem_new());
  g_mime_data_wrapper_write_to_stream(wrapper, stream.get());
  return StreamBytes(stream.get());
}

// The header block of an enclosed message, one field a line, as the file holds it.
std::string HeaderBlock(GMimeMessage* message) {
  return OwnedText(g_mime_object_get_headers(GMIME_OBJECT(message), nullptr));
}

std::string ChildNumber(const std::string& parent, int index) {
  const std::string own = std::to_string(index + 1);
  return parent.empty() ? own : parent + "." + own;
}

MimePart Convert(GMimeObject* object, const std::string& number);

// The body of an enclosed message is numbered as the message's parts are: a multipart's
// parts follow the message's number, a single body is its part 1.
void AddMessage(GMimeMessage* message, MimePart& into) {
  if (!message) return;
  into.content = HeaderBlock(message);
  GMimeObject* body = g_mime_message_get_mime_part(message);
  if (!body) return;
  into.parts.push_back(Convert(body, GMIME_IS_MULTIPART(body) ? into.number : into.number + ".1"));
}

MimePart Convert(GMimeObject* object, const std::string& number) {
  MimePart part;
  part.number = number;
  if (GMimeContentType* type = g_mime_object_get_content_type(object)) {
    part.type = Lower(OwnedText(g_mime_content_type_get_mime_type(type)));
  }
  part.charset = Text(g_mime_object_get_content_type_parameter(object, "charset"));
  part.disposition = Lower(Text(g_mime_object_get_disposition(object)));
  if (GMIME_IS_MULTIPART(object)) {
    GMimeMultipart* multipart = GMIME_MULTIPART(object);
    const int count = g_mime_multipart_get_count(multipart);
    for (int i = 0; i < count; ++i)
      part.parts.push_back(
          Convert(g_mime_multipart_get_part(multipart, i), ChildNumber(number, i)));
  } else if (GMIME_IS_MESSAGE_PART(object)) {
    AddMessage(g_mime_message_part_get_message(GMIME_MESSAGE_PART(object)), part);
  } else if (GMIME_IS_PART(object)) {
    part.fileName = Text(g_mime_part_get_filename(GMIME_PART(object)));
    part.content = DecodedContent(GMIME_PART(object));
  }
  return part;
}

}  // namespace

std::optional<MimePart> ParseMimeMessage(std::string_view message) {
  EnsureGMime();
  Owned<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(message.data(), message.size()));
  Owned<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
  Owned<GMimeMessage> parsed(g_mime_parser_construct_message(parser.get(), nullptr));
  if (!parsed) return std::nullopt;
  GMimeObject* body = g_mime_message_get_mime_part(parsed.get());
  if (!body) return std::nullopt;
  return Convert(body, GMIME_IS_MULTIPART(body) ? "" : "1");
}

const MimePart* FindMimePart(const MimePart& root, std::string_view number) {
  if (root.number == number) return &root;
  for (const MimePart& part : root.parts)
    if (const MimePart* found = FindMimePart(part, number)) return found;
  return nullptr;
}

}  // namespace tolvar
