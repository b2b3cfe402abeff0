# Shared by the outside programs: a private work directory that goes when the program ends,
# and putting a result into place without replacing a file unasked.

prog=${0##*/}

# A message on the terminal never carries a control character of a name in it.
fail() {
  printf '%s: %s\n' "$prog" "$(shown "$*")" >&2
  exit 1
}

# The text with its control characters made "_".
shown() {
  perl "$lib/safe_name.pl" --shown "$1"
}

# safe_name NAME FALLBACK: the name a file named by the input is written under, in the
# current directory (the reader's own rule: last path component, no control characters,
# no leading dots, at most 255 bytes, not one of the reader's own files; else FALLBACK).
safe_name() {
  perl "$lib/safe_name.pl" "$1" "$2"
}

work=$(mktemp -d "${TMPDIR:-/tmp}/tolvar-outside.XXXXXX") || fail "no work directory"
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM HUP

# need_tool TOOL PACKAGE: the Debian tool this program is built on.
need_tool() {
  command -v "$1" >/dev/null 2>&1 || fail "needs $1 (Debian package $2)"
}

# An input file that can be read.
need_input() {
  [ -n "$1" ] || fail "usage: $prog $usage"
  [ -f "$1" ] && [ -r "$1" ] || fail "cannot read $1"
}

# The output name the caller gave, else `fallback`; a given name with a path or a control
# character is refused.
output_name() {
  given=$1
  fallback=$2
  if [ -n "$(printf '%s' "$given" | tr -d ' ')" ]; then
    case $given in
      */* | *\\* | . | ..) fail "$given: give a name without a path" ;;
    esac
    [ "$(shown "$given")" = "$given" ] || fail "$given: give a name without control characters"
    printf '%s' "$given"
  else
    printf '%s' "$fallback"
  fi
}

# place RESULT TARGET: moves the result to TARGET and says so. A TARGET that exists is
# replaced only when the user agrees on the terminal; without a terminal it is kept.
place() {
  [ -s "$1" ] || fail "nothing decoded; $2 not written"
  if [ -e "$2" ] || [ -L "$2" ]; then
    [ -t 0 ] || fail "$2 exists; not overwritten"
    printf '%s: %s exists - overwrite it? [y/N] ' "$prog" "$2" >&2
    read -r answer || answer=
    case $answer in
      y | Y | yes | YES) mv -f -T -- "$1" "$2" || fail "cannot write $2" ;;
      *) fail "$2 kept; nothing written" ;;
    esac
  else
    # -n: a file that turned up meanwhile is left alone, and the result stays behind.
    mv -n -T -- "$1" "$2" 2>/dev/null
    [ -e "$1" ] && fail "cannot write $2"
  fi
  printf '%s: wrote %s (%s bytes)\n' "$prog" "$2" "$(wc -c <"$2" | tr -d ' ')"
}
