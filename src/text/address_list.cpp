#include "text/address_list.h"

#include <optional>

namespace tolvar {
namespace {

// The lexical pieces of a header value once blanks and comments are dropped.
struct Token {
  enum class Kind { Atom, Quoted, Literal, Special };
  Kind kind;
  std::string_view text;  // as written: a quoted string keeps its quotes and quoted-pairs
  bool Is(char special) const {
    return kind == Kind::Special && text.size() == 1 && text[0] == special;
  }
  bool Word() const { return kind == Kind::Atom || kind == Kind::Quoted; }
};

constexpr std::string_view kSpecials = "()<>[]:;@\\,.\"";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsAtomChar(char c) {
  return !IsBlank(c) && static_cast<unsigned char>(c) >= ' ' && c != 0x7F &&
         kSpecials.find(c) == std::string_view::npos;
}

// The end of a text delimited by `close` that starts at `pos` (after its opening character),
// past its closing character; quoted-pairs are passed over, and `nests` counts openings of
// the same kind (comments nest). The end of `text` when it is not closed.
size_t DelimitedEnd(std::string_view text, size_t pos, char open, char close, bool nests) {
  int depth = 1;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '\\') {
      ++pos;
    } else if (c == close && --depth == 0) {
      return pos + 1;
    } else if (nests && c == open) {
      ++depth;
    }
  }
  return text.size();
}

std::vector<Token> Tokens(std::string_view text) {
  std::vector<Token> tokens;
  for (size_t pos = 0; pos < text.size();) {
    const char c = text[pos];
    size_t end = pos + 1;
    Token::Kind kind = Token::Kind::Special;
    if (IsBlank(c)) {
      pos = end;
      continue;
    }
    if (c == '(') {
      pos = DelimitedEnd(text, end, '(', ')', true);
      continue;
    }
    if (c == '"') {
      kind = Token::Kind::Quoted;
      end = DelimitedEnd(text, end, '"', '"', false);
    } else if (c == '[') {
      kind = Token::Kind::Literal;
      end = DelimitedEnd(text, end, '[', ']', false);
    } else if (IsAtomChar(c)) {
      kind = Token::Kind::Atom;
      while (end < text.size() && IsAtomChar(text[end])) ++end;
    }
    tokens.push_back({kind, text.substr(pos, end - pos)});
    pos = end;
  }
  return tokens;
}

using TokenSpan = std::vector<Token>;

// local-part "@" domain, the pieces joined without the blanks between them; none for
// anything else.
std::optional<std::string> BareAddress(const TokenSpan& tokens) {
  size_t i = 0;
  std::string address;
  // Words (or atoms) parted by single dots.
  auto dotted = [&](bool words) {
    for (;;) {
      if (i >= tokens.size() || !(words ? tokens[i].Word() : tokens[i].kind == Token::Kind::Atom))
        return false;
      address += tokens[i++].text;
      if (i >= tokens.size() || !tokens[i].Is('.')) return true;
      address += tokens[i++].text;
    }
  };
  if (!dotted(true) || i >= tokens.size() || !tokens[i].Is('@')) return std::nullopt;
  address += tokens[i++].text;
  if (i < tokens.size() && tokens[i].kind == Token::Kind::Literal) {
    address += tokens[i++].text;
  } else if (!dotted(false)) {
    return std::nullopt;
  }
  if (i != tokens.size()) return std::nullopt;
  return address;
}

// The tokens of an angle-addr after its "<", up to its ">", without an old-style source
// route ("@a,@b:"). `i` ends past the ">".
TokenSpan AngleAddr(const std::vector<Token>& tokens, size_t& i) {
  TokenSpan inside;
  for (; i < tokens.size() && !tokens[i].Is('>'); ++i) {
    if (tokens[i].Is(':'))
      inside.clear();
    else
      inside.push_back(tokens[i]);
  }
  if (i < tokens.size()) ++i;
  return inside;
}

}  // namespace

std::vector<std::string> MailboxAddresses(std::string_view list) {
  const std::vector<Token> tokens = Tokens(list);
  std::vector<std::string> addresses;
  TokenSpan mailbox;  // the tokens of the mailbox so far, outside angle brackets
  TokenSpan angle;    // what its angle brackets hold
  bool angled = false;
  auto finish = [&] {
    if (auto address = BareAddress(angled ? angle : mailbox))
      addresses.push_back(std::move(*address));
    mailbox.clear();
    angle.clear();
    angled = false;
  };
  for (size_t i = 0; i < tokens.size();) {
    const Token& token = tokens[i++];
    if (token.Is(',') || token.Is(';')) {
      finish();
    } else if (angled) {
      // What follows a mailbox's angle-addr up to the next comma is no part of it.
    } else if (token.Is('<')) {
      angle = AngleAddr(tokens, i);
      angled = true;
    } else if (token.Is(':')) {
      mailbox.clear();  // a group's name
    } else {
      mailbox.push_back(token);
    }
  }
  finish();
  return addresses;
}

std::string WithoutQuotesAndComments(std::string_view text) {
  std::string bare;
  for (size_t pos = 0; pos < text.size();) {
    const char c = text[pos];
    if (c == '"' || c == '(') {
      pos = DelimitedEnd(text, pos + 1, c, c == '"' ? '"' : ')', c == '(');
      bare += ' ';
    } else {
      bare += c;
      ++pos;
    }
  }
  return bare;
}

std::string_view HeaderFieldValue(std::string_view line) {
  size_t pos = line.find_first_not_of(' ');
  const size_t nameStart = pos;
  while (pos < line.size() && line[pos] > ' ' && line[pos] < 0x7F && line[pos] != ':') ++pos;
  if (pos == nameStart || pos >= line.size() || line[pos] != ':') return line;
  return line.substr(pos + 1);
}

}  // namespace tolvar
