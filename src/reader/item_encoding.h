// What an item's text is written in, found from its lines as they are read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/charsets.h"
#include "reader/header_block.h"
#include "text/text_encoding.h"

namespace tolvar {

// The charset name a Content-Type header line (with its folded continuation lines) gives;
// none when it gives none.
std::optional<std::string> DeclaredCharsetName(std::string_view contentType);

// Fed an item's lines, finds its encoding: the charset its header declares (Content-Type);
// without one, UTF-8 when every byte above 127 is part of a UTF-8 character; else the
// charset a part of it declares (a multipart mail); else `undeclared`.
class ItemEncodingFinder {
 public:
  // A text source has no header. A charset name is read as `charsets` knows it (none for
  // us-ascii or a name it does not know).
  ItemEncodingFinder(bool textSource, const Charsets& charsets,
                     TextEncoding undeclared = TextEncoding::kCp437);
  // One line without its ending, or a part of one: `lineGoesOn` says that the next text
  // continues the same line.
  void Add(std::string_view text, bool lineGoesOn = false);
  TextEncoding Found() const;
  // Some byte is above 127, so that the encoding makes a difference.
  bool SawNonAscii() const { return utf8_.SawNonAscii(); }

 private:
  void TakeLine(std::string_view line);
  void EndContentType();

  const Charsets* charsets_;
  TextEncoding undeclared_;
  HeaderBlock header_;
  Utf8Check utf8_;
  bool lineBegun_ = false;
  bool inContentType_ = false;
  bool contentTypeInHeader_ = false;
  std::string contentType_;  // a Content-Type line with its continuations so far
  std::optional<TextEncoding> declared_;
  std::optional<TextEncoding> partDeclared_;
};

// The encoding the user's choice gives an item that was found to be in `found`.
TextEncoding ChosenEncoding(CharsetChoice choice, TextEncoding found);

}  // namespace tolvar
