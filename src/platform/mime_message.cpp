#include "platform/mime_message.h"

#include <gmime/gmime.h>

#include <algorithm>

#include "platform/quoted_printable.h"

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

// The bytes of a stream of memory (the parts of a parsed message are such streams: windows
// on the message's own bytes), seen where they lie; none for any other stream.
std::optional<std::string_view> BytesInMemory(GMimeStream* stream) {
  if (!GMIME_IS_STREAM_MEM(stream)) return std::nullopt;
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream));
  if (!bytes) return std::string_view();
  const gint64 end =
      stream->bound_end < 0 ? gint64{bytes->len} : std::min<gint64>(stream->bound_end, bytes->len);
  const gint64 start = std::clamp<gint64>(stream->bound_start, 0, end);
  return std::string_view(reinterpret_cast<const char*>(bytes->data) + start,
                          static_cast<size_t>(end - start));
}

// The bytes of `stream` from its start, as they lie in memory or read into `copy`.
std::string_view StreamContent(GMimeStream* stream, std::string& copy) {
  if (const std::optional<std::string_view> bytes = BytesInMemory(stream)) return *bytes;
  std::string block(64 * 1024, '\0');
  g_mime_stream_reset(stream);
  for (ssize_t read; (read = g_mime_stream_read(stream, block.data(), block.size())) > 0;)
    copy.append(block.data(), static_cast<size_t>(read));
  return copy;
}

bool IsEncoded(GMimeContentEncoding encoding) {
  return encoding == GMIME_CONTENT_ENCODING_BASE64 ||
         encoding == GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE ||
         encoding == GMIME_CONTENT_ENCODING_UUENCODE;
}

// `encoded` with its transfer encoding undone, in one step of GMime's decoder; quoted-printable
// by a decoder of our own, which takes a fraction of the time GMime's does (it finds the "="
// and line feeds of a block of 64 bytes at once, and copies the runs between them).
std::string Decoded(std::string_view encoded, GMimeContentEncoding encoding) {
  if (encoding == GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE) return DecodeQuotedPrintable(encoded);
  if (!IsEncoded(encoding)) return std::string(encoded);
  GMimeEncoding state;
  g_mime_encoding_init_decode(&state, encoding);
  std::string decoded(g_mime_encoding_outlen(&state, encoded.size()), '\0');
  size_t size = g_mime_encoding_step(&state, encoded.data(), encoded.size(), decoded.data());
  decoded.resize(size + g_mime_encoding_outlen(&state, 0));
  size += g_mime_encoding_flush(&state, "", 0, decoded.data() + size);
  decoded.resize(size);
  return decoded;
}

// 1 for a digit of base64, else 0; without a branch, so that a run of them is counted by
// vector compares.
unsigned char IsBase64Digit(unsigned char c) {
  const auto letter = static_cast<unsigned char>((c | 32) - 'a');
  const auto digit = static_cast<unsigned char>(c - '0');
  return (letter < 26) | (digit < 10) | (c == '+') | (c == '/');
}

uint64_t Base64Digits(std::string_view text) {
  constexpr size_t kRun = 64;  // fits the count of a run in one byte
  uint64_t digits = 0;
  size_t pos = 0;
  for (; pos + kRun <= text.size(); pos += kRun) {
    unsigned char run = 0;
    for (size_t i = 0; i < kRun; ++i)
      run += IsBase64Digit(static_cast<unsigned char>(text[pos + i]));
    digits += run;
  }
  for (; pos < text.size(); ++pos) digits += IsBase64Digit(static_cast<unsigned char>(text[pos]));
  return digits;
}

// The number of bytes base64 text decodes to, as GMime decodes it: the digits up to the first
// "=" (anything else in between passed over) in groups of four, three bytes each; a group
// that "=" cuts short gives one byte fewer than its digits, one left open gives nothing.
uint64_t Base64Size(std::string_view encoded) {
  const size_t end = encoded.find('=');
  const uint64_t digits = Base64Digits(encoded.substr(0, end));
  const uint64_t open = digits % 4;
  return digits / 4 * 3 + (end != std::string_view::npos && open >= 2 ? open - 1 : 0);
}

// The content of a leaf part; null for any other part.
GMimeDataWrapper* LeafContent(GMimeObject* object) {
  return GMIME_IS_PART(object) ? g_mime_part_get_content(GMIME_PART(object)) : nullptr;
}

// The header block of an enclosed message, one field a line, as the file holds it.
std::string HeaderBlock(GMimeMessage* message) {
  return OwnedText(g_mime_object_get_headers(GMIME_OBJECT(message), nullptr));
}

std::string ChildNumber(const std::string& parent, int index) {
  const std::string own = std::to_string(index + 1);
  return parent.empty() ? own : parent + "." + own;
}

}  // namespace

// The GMime objects of the parts, in the order of MimePart::object; the message holds them.
struct MimeMessage::Objects {
  GByteArray* bytes = nullptr;  // the message's bytes, borrowed: never freed here
  Owned<GMimeMessage> message;
  std::vector<GMimeObject*> parts;

  Objects() = default;
  Objects(const Objects&) = delete;
  Objects& operator=(const Objects&) = delete;
  // The parts' streams see the bytes: they go first.
  ~Objects() {
    message.reset();
    if (bytes) g_byte_array_free(bytes, FALSE);
  }

  MimePart Convert(GMimeObject* object, const std::string& number);
  // The body of an enclosed message is numbered as the message's parts are: a multipart's
  // parts follow the message's number, a single body is its part 1.
  void AddMessage(GMimeMessage* message, MimePart& into);
};

MimePart MimeMessage::Objects::Convert(GMimeObject* object, const std::string& number) {
  MimePart part;
  part.number = number;
  part.object = parts.size();
  parts.push_back(object);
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
  }
  return part;
}

void MimeMessage::Objects::AddMessage(GMimeMessage* enclosed, MimePart& into) {
  if (!enclosed) return;
  into.headerBlock = HeaderBlock(enclosed);
  GMimeObject* body = g_mime_message_get_mime_part(enclosed);
  if (!body) return;
  into.parts.push_back(Convert(body, GMIME_IS_MULTIPART(body) ? into.number : into.number + ".1"));
}

std::optional<MimeMessage> MimeMessage::Parse(std::string_view message) {
  if (message.empty()) return std::nullopt;
  EnsureGMime();
  auto objects = std::make_unique<Objects>();
  // The stream reads the bytes where they lie: it is never written, and lets them go without
  // freeing them.
  objects->bytes = g_byte_array_new_take(
      reinterpret_cast<guint8*>(const_cast<char*>(message.data())), message.size());
  Owned<GMimeStream> stream(g_mime_stream_mem_new_with_byte_array(objects->bytes));
  g_mime_stream_mem_set_owner(GMIME_STREAM_MEM(stream.get()), FALSE);
  Owned<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
  objects->message.reset(g_mime_parser_construct_message(parser.get(), nullptr));
  if (!objects->message) return std::nullopt;
  GMimeObject* body = g_mime_message_get_mime_part(objects->message.get());
  if (!body) return std::nullopt;
  MimePart root = objects->Convert(body, GMIME_IS_MULTIPART(body) ? "" : "1");
  return MimeMessage(std::move(objects), std::move(root));
}

MimeMessage::MimeMessage(std::unique_ptr<Objects> objects, MimePart root)
    : objects_(std::move(objects)), root_(std::move(root)) {}
MimeMessage::MimeMessage(MimeMessage&&) noexcept = default;
MimeMessage& MimeMessage::operator=(MimeMessage&&) noexcept = default;
MimeMessage::~MimeMessage() = default;

namespace {

const MimePart* FindIn(const MimePart& part, std::string_view number) {
  if (part.number == number) return &part;
  for (const MimePart& inner : part.parts)
    if (const MimePart* found = FindIn(inner, number)) return found;
  return nullptr;
}

}  // namespace

const MimePart* MimeMessage::Find(std::string_view number) const { return FindIn(root_, number); }

std::string MimeMessage::Content(const MimePart& part) const {
  GMimeObject* object = objects_->parts.at(part.object);
  if (GMIME_IS_MESSAGE_PART(object)) {
    GMimeMessage* enclosed = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
    if (!enclosed) return {};
    Owned<GMimeStream> stream(g_mime_stream_mem_new());
    g_mime_object_write_to_stream(GMIME_OBJECT(enclosed), nullptr, stream.get());
    return StreamBytes(stream.get());
  }
  GMimeDataWrapper* wrapper = LeafContent(object);
  GMimeStream* stream = wrapper ? g_mime_data_wrapper_get_stream(wrapper) : nullptr;
  if (!stream) return {};
  std::string copy;
  return Decoded(StreamContent(stream, copy), g_mime_data_wrapper_get_encoding(wrapper));
}

uint64_t MimeMessage::DecodedSize(const MimePart& part) const {
  GMimeObject* object = objects_->parts.at(part.object);
  GMimeDataWrapper* wrapper = LeafContent(object);
  GMimeStream* stream = wrapper ? g_mime_data_wrapper_get_stream(wrapper) : nullptr;
  if (!stream || g_mime_data_wrapper_get_encoding(wrapper) != GMIME_CONTENT_ENCODING_BASE64)
    return Content(part).size();
  std::string copy;
  return Base64Size(StreamContent(stream, copy));
}

}  // namespace tolvar
