# html_to_text PAGE RESULT: the page as text in the reader's code page (CP437), as w3m lays
# it out on 80 columns.
html_to_text() {
  need_tool w3m w3m
  w3m -dump -T text/html -cols 80 -O CP437 "$1" >"$2" 2>/dev/null || fail "$1: not converted"
}
