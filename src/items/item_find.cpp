#include "items/item_find.h"

#include <algorithm>
#include <string>

#include "mailfile/item_source.h"
#include "mime/mime_item.h"
#include "platform/folded_search.h"
#include "program/long_work.h"
#include "reader/encoded_words.h"
#include "reader/item_encoding.h"
#include "reader/mime_lines.h"
#include "text/shown_text.h"

namespace tolvar {
namespace {

// What a long item is read in, its parts overlapping by the text's length.
constexpr int64_t kPartBytes = 1 << 20;
// Free memory kept back for the rest of the program while an item is held.
constexpr int64_t kReservedMemory = 32767;

bool HasByteAbove127(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
}

// Calls `each` with every line of `text` without its line end, while it returns false.
template <typename Each>
bool AnyLine(std::string_view text, Each each) {
  for (size_t pos = 0; pos < text.size();) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (each(line, pos)) return true;
    pos = end + 1;
  }
  return false;
}

class ItemFinder {
 public:
  ItemFinder(Program& program, std::string_view text)
      : program_(program),
        s_(program.state),
        raw_(text),
        wanted_(FoldedChars(ScreenChars(text))),
        charsets_(ItemCharsetsOf(program)) {}

  std::vector<int> Run() {
    LongWork work(program_);
    std::vector<int> found;
    const bool series = s_.SeriesActive != 0;
    const int64_t total =
        series ? int64_t{s_.ItemCount} * LongWork::kBytesBetweenLooks : s_.SourceSize;
    for (int item = 1; item <= s_.ItemCount; ++item) {
      const ItemPlace place = PlaceOf(item);
      if (Holds(place)) found.push_back(item);
      // A series member counts as one step, whatever its size.
      work.Progress(series ? int64_t{item} * LongWork::kBytesBetweenLooks : readTo_, total);
    }
    return found;
  }

 private:
  ItemPlace PlaceOf(int item) const {
    if (s_.SeriesActive == 0) return MailfileItemPlace(s_, item);
    if (item >= static_cast<int>(s_.SeriesFiles.size())) return {};
    return {s_.SeriesDir + s_.SeriesFiles[static_cast<size_t>(item)].name, 0, kToEndOfFile};
  }

  // The file of `name`, kept open while the items that follow are in it too.
  File* FileOf(const std::string& name) {
    if (name != openName_) {
      openName_ = name;
      file_ = program_.files.OpenRead(name).file;
    }
    return file_.IsOpen() ? &file_ : nullptr;
  }

  bool Holds(const ItemPlace& place) {
    if (place.file.empty()) return false;
    File* file = FileOf(place.file);
    if (!file) return false;
    const int64_t size = file->Size();
    const int64_t end = place.end == kToEndOfFile || place.end > size ? size : place.end;
    readTo_ = std::max(end, readTo_);
    if (end <= place.start) return false;
    if (end - place.start > program_.freeMemory - kReservedMemory)
      return LongItemHolds(*file, place.start, end);
    bytes_.resize(static_cast<size_t>(end - place.start));
    const int64_t got = file->ReadFullyAt(place.start, bytes_.data(), bytes_.size());
    bytes_.resize(static_cast<size_t>(std::max<int64_t>(got, 0)));
    return BytesHold(bytes_);
  }

  // Its bytes as they stand, read a part at a time.
  bool LongItemHolds(File& file, int64_t start, int64_t end) {
    const size_t overlap = raw_.Size() > 0 ? raw_.Size() - 1 : 0;
    std::string part;
    for (int64_t at = start; at < end;) {
      const size_t kept = std::min(overlap, part.size());
      part.erase(0, part.size() - kept);
      const size_t want = static_cast<size_t>(std::min(kPartBytes, end - at));
      part.resize(kept + want);
      const int64_t got = file.ReadFullyAt(at, part.data() + kept, want);
      if (got <= 0) return false;
      part.resize(kept + static_cast<size_t>(got));
      if (raw_.In(part) != std::string_view::npos) return true;
      at += got;
    }
    return false;
  }

  bool ShownDecoded(std::string_view header) const {
    return s_.TypeHtml == TypeHtml::Off && !s_.MimeRawView && IsMimeItem(header);
  }

  // The bytes compared first; the shown text only where it may differ from them.
  bool BytesHold(std::string_view bytes) const {
    const bool rawHit = raw_.In(bytes) != std::string_view::npos;
    const bool encodedWords = encodedWord_.In(bytes) != std::string_view::npos;
    if (!rawHit && !encodedWords && !raw_.NonAscii() && !MayBeTransferEncoded(bytes)) return false;
    const std::string_view header = HeaderBlockOf(bytes);
    if (ShownDecoded(header)) return DecodedHolds(bytes);
    if (rawHit) return true;
    if (!encodedWords && !(raw_.NonAscii() && HasByteAbove127(bytes))) return false;
    return LinesHold(bytes, header.size());
  }

  bool MayBeTransferEncoded(std::string_view bytes) const {
    return base64_.In(bytes) != std::string_view::npos ||
           quotedPrintable_.In(bytes) != std::string_view::npos;
  }

  bool Shows(const std::u32string& chars) const {
    return FoldedChars(chars).find(wanted_) != std::u32string::npos;
  }

  // An item shown by its own lines: read in its encoding, encoded words decoded in the
  // header block's lines.
  bool LinesHold(std::string_view bytes, size_t headerBytes) const {
    ItemEncodingFinder finder(false, charsets_.named, charsets_.undeclared);
    AnyLine(bytes, [&](std::string_view line, size_t) {
      finder.Add(line);
      return false;
    });
    const TextEncoding encoding = ChosenEncoding(charsets_.choice, finder.Found());
    return AnyLine(bytes, [&](std::string_view line, size_t at) {
      return Shows(at < headerBytes ? DecodeHeaderLine(line, encoding, charsets_.named)
                                    : DecodeText(line, encoding));
    });
  }

  // A MIME item by its decoded view, whose lines up to the first empty one are its header.
  bool DecodedHolds(std::string_view bytes) const {
    bool inHeader = true, found = false;
    DecodedItemLines(bytes, charsets_, [&](std::string_view text, std::string_view) {
      found = Shows(inHeader ? DecodeHeaderLine(text, TextEncoding::kUtf8, charsets_.named)
                             : DecodeText(text, TextEncoding::kUtf8));
      inHeader = inHeader && !text.empty();
      return !found;
    });
    return found;
  }

  Program& program_;
  const State& s_;
  FoldedBytes raw_;
  std::u32string wanted_;
  ItemCharsets charsets_;
  const FoldedBytes encodedWord_{"=?"};
  const FoldedBytes base64_{"base64"};
  const FoldedBytes quotedPrintable_{"quoted-printable"};
  std::string openName_;
  File file_;
  std::string bytes_;
  int64_t readTo_ = 0;
};

}  // namespace

std::vector<int> ItemsHolding(Program& program, std::string_view text) {
  return ItemFinder(program, text).Run();
}

}  // namespace tolvar
