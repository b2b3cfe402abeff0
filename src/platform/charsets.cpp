#include "platform/charsets.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <vector>

#include "text/basic_text.h"

namespace tolvar {
namespace {

// Longer names, or names with other characters (a "//" suffix would ask the converter for
// more than a charset), are no charset names.
constexpr size_t kMaxNameLength = 64;
// The most bytes one character, with the shift in front of it, takes in any charset.
constexpr size_t kMaxSequenceBytes = 8;
constexpr size_t kOutputChars = 16;
// Names the host does not know are remembered up to this many: mail may name any number.
constexpr size_t kMaxUnknownNames = 256;

bool IsCharsetName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return alnum || std::string_view("._:+()-").find(c) != std::string_view::npos;
  });
}

char32_t LittleEndianChar(const unsigned char* bytes) {
  return static_cast<char32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24);
}

// What one call of the converter made of the bytes it was given.
struct Conversion {
  size_t consumed = 0;
  std::u32string chars;
  int error = 0;  // errno when it stopped before the end
};

}  // namespace

// One charset of the host's converter, turning its bytes into UTF-32.
class HostCharset final : public MultiByteCharset {
 public:
  explicit HostCharset(iconv_t converter) : converter_(converter) { Classify(); }
  ~HostCharset() override { iconv_close(converter_); }
  HostCharset(const HostCharset&) = delete;
  HostCharset& operator=(const HostCharset&) = delete;

  // None for a charset that says nothing of the bytes above 127 (every one forms none).
  std::optional<TextEncoding> Encoding() const {
    if (asciiOnly_) return std::nullopt;
    if (singleByte_) return TextEncoding(table_, asciiCompatible_);
    return TextEncoding(*this, asciiCompatible_);
  }

  char32_t Decode(std::string_view text, size_t& pos) const override {
    if (!SameText(text, pos)) Restart(text);
    // Only as far as the character after pos: a long line is decoded as it is read.
    while (decodedEnd_ < text.size() && (starts_.empty() || starts_.back() <= pos))
      DecodeNext(text);
    const auto found = std::lower_bound(starts_.begin(), starts_.end(), pos);
    if (found == starts_.end() || *found != pos) {
      lastEnd_ = ++pos;
      return kReplacementChar;
    }
    const size_t index = static_cast<size_t>(found - starts_.begin());
    pos = std::min(index + 1 < starts_.size() ? starts_[index + 1] : text.size(), text.size());
    lastEnd_ = pos;
    return chars_[index];
  }

 private:
  void Reset() const { iconv(converter_, nullptr, nullptr, nullptr, nullptr); }

  Conversion Convert(const char* bytes, size_t length, bool flush = false) const {
    std::array<unsigned char, kOutputChars * 4> output;
    char* in = const_cast<char*>(bytes);
    char* out = reinterpret_cast<char*>(output.data());
    size_t inLeft = length, outLeft = output.size();
    Conversion result;
    const size_t done = flush ? iconv(converter_, nullptr, nullptr, &out, &outLeft)
                              : iconv(converter_, &in, &inLeft, &out, &outLeft);
    if (done == static_cast<size_t>(-1)) result.error = errno;
    result.consumed = length - inLeft;
    for (size_t at = 0; at + 4 <= output.size() - outLeft; at += 4)
      result.chars += LittleEndianChar(output.data() + at);
    return result;
  }

  // One byte alone, from the first state, with what the converter holds back given out.
  std::optional<char32_t> LoneByte(unsigned char byte) const {
    Reset();
    const char c = static_cast<char>(byte);
    Conversion one = Convert(&c, 1);
    if (one.error == EILSEQ) return kReplacementChar;
    if (one.error != 0) return std::nullopt;
    one.chars += Convert(nullptr, 0, true).chars;
    if (one.chars.size() != 1) return std::nullopt;
    return one.chars[0];
  }

  // A charset whose every byte alone is a character, or none, is read by a table.
  void Classify() {
    singleByte_ = true;
    asciiCompatible_ = true;
    asciiOnly_ = true;
    for (unsigned byte = 0; byte < table_.size() && singleByte_; ++byte) {
      const std::optional<char32_t> ch = LoneByte(static_cast<unsigned char>(byte));
      singleByte_ = ch.has_value();
      if (!ch) break;
      table_[byte] = *ch;
      if (byte < 0x80 && *ch != byte) asciiCompatible_ = false;
      if (byte >= 0x80 && *ch != kReplacementChar) asciiOnly_ = false;
    }
    if (!singleByte_) {
      asciiOnly_ = false;
      asciiCompatible_ = AsciiReadsAsItself();
    }
    Reset();
  }

  bool AsciiReadsAsItself() const {
    for (unsigned byte = 0; byte < 0x80; ++byte)
      if (LoneByte(static_cast<unsigned char>(byte)) != static_cast<char32_t>(byte)) return false;
    return true;
  }

  // The text decoded last goes on being read: at the same place and of the same length, the
  // next character read where the last one ended (a reader that goes on reading a text), or
  // its front decoded so far unchanged.
  bool SameText(std::string_view text, size_t pos) const {
    if (text.data() != decodedFrom_ || text.size() != decodedSize_) return false;
    return pos == lastEnd_ || text.substr(0, decodedEnd_) == decodedFront_;
  }

  void Restart(std::string_view text) const {
    decodedFrom_ = text.data();
    decodedSize_ = text.size();
    decodedFront_.clear();
    decodedEnd_ = 0;
    lastEnd_ = 0;
    pending_ = std::string_view::npos;
    starts_.clear();
    chars_.clear();
    Reset();
  }

  // The next character of the text, each with the byte it begins at; the bytes of a shift
  // belong to the character after it, and at the end to the one before.
  void DecodeNext(std::string_view text) const {
    const size_t pos = decodedEnd_;
    const Conversion step = ConvertOne(text, pos);
    const size_t consumed = std::max<size_t>(step.consumed, 1);
    if (step.chars.empty() && step.error == 0) {
      if (pending_ == std::string_view::npos) pending_ = pos;
    } else {
      Record(pending_ == std::string_view::npos ? pos : pending_,
             step.chars.empty() ? kReplacementChar : step.chars[0]);
      if (step.chars.size() > 1 && pending_ != std::string_view::npos)
        Record(pos, step.chars.back());
      pending_ = std::string_view::npos;
    }
    decodedEnd_ = std::min(pos + consumed, text.size());
    decodedFront_.append(text.substr(pos, decodedEnd_ - pos));
    if (decodedEnd_ < text.size()) return;
    const std::u32string held = Convert(nullptr, 0, true).chars;
    if (!held.empty() && pending_ != std::string_view::npos) Record(pending_, held[0]);
    if (starts_.empty()) Record(0, U' ');  // shifts alone show as a blank
  }

  // The next character's bytes from text[pos]: the fewest that make one; a byte that begins
  // none stands alone, with the error said.
  Conversion ConvertOne(std::string_view text, size_t pos) const {
    const size_t most = std::min(kMaxSequenceBytes, text.size() - pos);
    for (size_t length = 1; length <= most; ++length) {
      Conversion step = Convert(text.data() + pos, length);
      if (step.error != EINVAL || !step.chars.empty()) return step;
    }
    return {1, {}, EILSEQ};
  }

  void Record(size_t start, char32_t ch) const {
    starts_.push_back(start);
    chars_ += ch;
  }

  iconv_t converter_;
  bool singleByte_ = false;
  bool asciiCompatible_ = false;
  bool asciiOnly_ = false;
  ByteTable table_ = {};
  // The text decoded last, as far as it was read: texts are mostly read again at once, to be
  // measured and shown.
  mutable const char* decodedFrom_ = nullptr;
  mutable size_t decodedSize_ = 0;
  mutable std::string decodedFront_;
  mutable size_t decodedEnd_ = 0;
  mutable size_t lastEnd_ = 0;                       // where the character given out last ended
  mutable size_t pending_ = std::string_view::npos;  // where shifts no character has followed began
  mutable std::vector<size_t> starts_;
  mutable std::u32string chars_;
};

Charsets::Charsets() = default;
Charsets::~Charsets() = default;

std::optional<TextEncoding> Charsets::Named(std::string_view name) const {
  name = Trim(name);
  if (std::optional<TextEncoding> handMade = EncodingOfCharset(name)) return handMade;
  if (!IsCharsetName(name)) return std::nullopt;
  const std::string key = ToLower(name);
  auto known = opened_.find(key);
  if (known == opened_.end()) {
    const iconv_t converter = iconv_open("UTF-32LE", key.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) {
      if (unknown_ < kMaxUnknownNames) {
        ++unknown_;
        opened_.emplace(key, nullptr);
      }
      return std::nullopt;
    }
    known = opened_.emplace(key, std::make_unique<HostCharset>(converter)).first;
  }
  if (!known->second) return std::nullopt;
  return known->second->Encoding();
}

std::string Charsets::ToUtf8(std::string_view bytes, std::string_view name,
                             TextEncoding fallback) const {
  return Utf8Text(bytes, Named(name).value_or(fallback));
}

}  // namespace tolvar
