#include "text/quoted_printable.h"

#include <cstring>

namespace tolvar {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Writes the body of a line decoded at `out`, and moves out past it; the runs between one "="
// and the next are copied whole.
void DecodeBody(std::string_view body, char*& out) {
  while (!body.empty()) {
    const size_t equals = body.find('=');
    const size_t plain = equals == std::string_view::npos ? body.size() : equals;
    std::memcpy(out, body.data(), plain);
    out += plain;
    if (plain == body.size()) return;
    const int high = plain + 2 < body.size() ? HexValue(body[plain + 1]) : -1;
    const int low = high >= 0 ? HexValue(body[plain + 2]) : -1;
    if (low >= 0) {
      *out++ = static_cast<char>(high * 16 + low);
      body.remove_prefix(plain + 3);
    } else {
      *out++ = '=';
      body.remove_prefix(plain + 1);
    }
  }
}

}  // namespace

std::string DecodeQuotedPrintable(std::string_view encoded) {
  std::string decoded(encoded.size(), '\0');
  char* out = decoded.data();
  while (!encoded.empty()) {
    const size_t feed = encoded.find('\n');
    std::string_view body = encoded.substr(0, feed);
    const bool crlf = !body.empty() && body.back() == '\r';
    if (crlf) body.remove_suffix(1);
    while (!body.empty() && IsBlank(body.back())) body.remove_suffix(1);
    const bool soft = !body.empty() && body.back() == '=';
    if (soft) body.remove_suffix(1);
    DecodeBody(body, out);
    if (feed == std::string_view::npos) break;
    if (!soft) {
      if (crlf) *out++ = '\r';
      *out++ = '\n';
    }
    encoded.remove_prefix(feed + 1);
  }
  decoded.resize(static_cast<size_t>(out - decoded.data()));
  return decoded;
}

}  // namespace tolvar
