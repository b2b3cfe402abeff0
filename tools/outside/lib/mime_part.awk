# The encoded part of a marked region: with want == "body" its lines, with want == "name"
# the file name its headers give. `encoding` is "base64" or "quoted-printable"; mime == 1
# when the region names that encoding in a Content-Transfer-Encoding header: the part then
# starts after the blank line that ends those headers and ends at a MIME boundary. Without
# such a header a Base64 part starts at its first line of Base64 characters and a
# Quoted-Printable one at once. A Base64 part ends at its first other line.

# The value of key= in a line ("name" also finds "filename"), quotes taken off.
function param(line, key,   at, rest, value) {
  at = index(tolower(line), key "=")
  if (at == 0) return ""
  rest = substr(line, at + length(key) + 1)
  if (substr(rest, 1, 1) == "\"") {
    rest = substr(rest, 2)
    value = substr(rest, 1, index(rest "\"", "\"") - 1)
  } else {
    value = rest
    sub(/[; \t].*/, "", value)
  }
  return value
}

function base64_line(line) { return line ~ /^[A-Za-z0-9+\/]+=*$/ }

BEGIN { state = "before" }

{ sub(/\r$/, ""); sub(/[ \t]+$/, "") }

state == "before" {
  if (name == "") name = param($0, "filename")
  if (name == "") name = param($0, "name")
  if (mime) {
    if (tolower($0) ~ ("^content-transfer-encoding:[ \t]*" encoding)) header = 1
    else if (header && $0 == "") state = "body"
    next
  }
  if (encoding == "base64" && !base64_line($0)) next
  state = "body"
}

state == "body" {
  if (encoding == "base64" && !base64_line($0)) exit
  if (mime && $0 ~ /^--[^ \t]+$/) exit
  if (want == "body") print
}

END { if (want == "name") print name }
