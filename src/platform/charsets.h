// Charsets by their MIME names: the hand-made encodings of text/text_encoding.h, and every
// other charset the host's iconv knows, read through it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "text/text_encoding.h"

namespace tolvar {

class HostCharset;

// Each charset is opened once, on its first use, and kept while this object lives, which
// the encodings it gives out point into.
class Charsets {
 public:
  Charsets();
  ~Charsets();
  Charsets(const Charsets&) = delete;
  Charsets& operator=(const Charsets&) = delete;

  // The encoding of a charset name (a Content-Type's charset, an encoded word's), letter
  // case ignored: a hand-made one where there is one (Latin-1 is read as Windows-1252),
  // else the host's. None for us-ascii, which says nothing about bytes above 127, and for a
  // name the host does not know.
  std::optional<TextEncoding> Named(std::string_view name) const;

  // Text in the charset `name` as UTF-8; text in a charset none knows is read in `fallback`.
  std::string ToUtf8(std::string_view bytes, std::string_view name,
                     TextEncoding fallback = TextEncoding::kCp437) const;

 private:
  // Each name asked for, with its charset; none for a name the host does not know.
  mutable std::map<std::string, std::unique_ptr<HostCharset>, std::less<>> opened_;
  mutable size_t unknown_ = 0;
};

}  // namespace tolvar
