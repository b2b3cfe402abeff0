/*
 * Turns the bytes an index keeps of a sender, recipient or subject into the characters to show.
 * ASCII without "=?" is decoded as it stands; for other bytes the item's header is read for the
 * whole field and the Content-Type. Text outside encoded words is read in the declared charset,
 * else by the UTF-8 check, else by the setting, unless the user's display choice says otherwise.
 */
#include "reader/listed_headers.h"

#include <optional>

#include "maildir/maildir_members.h"
#include "reader/encoded_words.h"
#include "reader/header_block.h"
#include "reader/item_encoding.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

// A header block longer than this is not read for the list.
constexpr int kMaxHeaderLines = 500;

// The colon is part of the name, so that "To:" cannot match a line such as "Topic:".
std::string_view FieldName(ListedField field) {
  switch (field) {
    case ListedField::kSender:
      return "From:";
    case ListedField::kRecipient:
      return "To:";
    case ListedField::kSubject:
      return "Subject:";
  }
  return {};
}

// The header lines of an item the list needs, each unfolded (its continuation lines joined
// on).
struct ItemHeaderLines {
  std::string field;
  std::string contentType;
};

ItemHeaderLines ReadHeaderLines(const Program& program, int item, std::string_view name) {
  ItemHeaderLines found;
  ItemSource source(program.files, ListedItemPlace(program, item));
  HeaderBlock header;
  std::string* open = nullptr;  // the line whose continuations are being joined on
  std::string_view line;
  int64_t position = 0;
  // Continuation lines count towards the limit too.
  for (int count = 0; count < kMaxHeaderLines && source.Next(line, position); ++count) {
    if (!header.Add(line)) break;
    if (IsFoldedLine(line)) {
      // With no field open, the continuation belongs to a header line that is not wanted and is
      // dropped.
      if (open) *open += line;
      continue;
    }
    open = nullptr;
    // Only the first line of a name is kept; a repeated one leaves nothing open, so its
    // continuations are dropped as well.
    if (found.field.empty() && StartsWithNoCase(line, name)) open = &found.field;
    if (found.contentType.empty() && StartsWithNoCase(line, "Content-Type:"))
      open = &found.contentType;
    if (open) *open = line;
  }
  return found;
}

// The encoding the rest of a header text is read in.
TextEncoding HeaderEncoding(const Program& program, std::string_view text,
                            std::string_view contentType) {
  const State& s = program.state;
  std::optional<TextEncoding> found;
  if (std::optional<std::string> name = DeclaredCharsetName(contentType))
    found = program.charsets.Named(*name);
  // Also reached when the Content-Type names an unknown charset. Only this text is checked, not
  // the item's body.
  if (!found) {
    Utf8Check utf8;
    utf8.Add(text);
    utf8.EndLine();
    found = utf8.Valid()
                ? TextEncoding::kUtf8
                : program.charsets.Named(s.UndeclaredCharset).value_or(TextEncoding::kCp437);
  }
  return ChosenEncoding(s.DisplayCharset, *found);
}

// The index's bytes need the item's lines: they may hold an encoded word, or text above 127.
bool NeedsDecoding(std::string_view indexed) {
  if (indexed.find("=?") != std::string_view::npos) return true;
  // Where char is signed, bytes above 127 are negative and would fail the comparison without the
  // cast.
  for (char c : indexed)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

}  // namespace

ItemPlace ListedItemPlace(const Program& program, int item) {
  const State& s = program.state;
  if (s.MailfileSplit != SplitType::Series) return MailfileItemPlace(s, item);
  // Members are numbered from 1; a number outside the table gives an empty place.
  if (item < 1 || item >= static_cast<int>(s.SeriesFiles.size())) return {};
  const std::string& member = s.SeriesFiles[static_cast<size_t>(item)].name;
  return {s.SeriesDir +
          (s.Maildir.empty()
               ? member
               : LocateMaildirMember(program.files, s.Maildir, member).value_or(member))};
}

std::u32string ListedFieldChars(const Program& program, int item, ListedField field,
                                std::string_view indexed) {
  // Blanks at the end of the indexed bytes would make the comparison below fail against a header
  // line without them.
  indexed = TrimRight(indexed);
  std::string text(indexed);
  std::string contentType;
  if (NeedsDecoding(indexed)) {
    const std::string_view name = FieldName(field);
    ItemHeaderLines lines = ReadHeaderLines(program, item, name);
    // When the field was not found the line is empty, and the smaller length keeps substr within
    // it.
    const std::string_view value =
        TrimLeft(std::string_view(lines.field).substr(std::min(lines.field.size(), name.size())));
    // Indexed bytes cut to "=?utf-8?Q?Gr=C3" are completed by a value "=?utf-8?Q?Gr=C3=BCn?="; a
    // value that begins otherwise leaves them as they are.
    if (value.substr(0, indexed.size()) == indexed) text = value;
    contentType = std::move(lines.contentType);
  }
  return DecodeHeaderLine(text, HeaderEncoding(program, text, contentType), program.charsets);
}

}  // namespace tolvar
