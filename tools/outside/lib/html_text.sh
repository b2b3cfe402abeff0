# html_to_text PAGE RESULT: the page as UTF-8 text, as w3m lays it out on 80 columns. The
# page is made UTF-8 first (w3m reads no charset a page declares): in the charset its
# meta tag names, else as UTF-8 when it is that, else as Windows-1252.
html_to_text() {
  need_tool w3m w3m
  need_tool iconv libc-bin
  page_in_utf8 "$1" "$work/page"
  w3m -dump -T text/html -cols 80 -I UTF-8 -O UTF-8 "$work/page" >"$2" 2>/dev/null ||
    fail "$1: not converted"
}

# The charset a meta tag names near the start of the page (charset=NAME), if any.
declared_charset() {
  head -c 4096 "$1" | LC_ALL=C tr -s '\r\n\t' '   ' |
    LC_ALL=C grep -a -o -i "charset[ ]*=[ ]*[\"']\{0,1\}[-_.:a-z0-9]*" | head -n 1 |
    sed "s/^[^=]*=[ ]*[\"']\{0,1\}//"
}

page_in_utf8() {
  declared=$(declared_charset "$1")
  for charset in ${declared:+"$declared"} UTF-8; do
    iconv -f "$charset" -t UTF-8 "$1" >"$2" 2>/dev/null && return 0
  done
  # Every byte is a character here but the five Windows-1252 leaves free, which are dropped.
  iconv -c -f WINDOWS-1252 -t UTF-8 "$1" >"$2" 2>/dev/null
  [ -s "$2" ] || [ ! -s "$1" ] || fail "$1: not read"
}
