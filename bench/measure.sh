#!/usr/bin/env bash
# End-to-end figures: the built program beside less, `ls -l` and `wc -l` on the same generated
# files, in one run. Interactive programs run in tmux (80 x 25); their CPU time is read from
# /proc/PID/schedstat (nanoseconds) from the moment they are let go to the moment their screen
# shows what is awaited and their CPU time stands still. The programs that end by themselves
# are timed by bash (user + system, milliseconds). Each figure is the median of RUNS runs.
#
#   bench/measure.sh [program [group...]]    groups: startup big_item big_normal full_item
#                                            short_item listing first_open; RUNS=5 KEYS=100 WORK=dir to
#                                            change; BEFORE=program measures that one first,
#                                            in the same run, its rows marked "(before)"
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
tolvar=$(realpath "${1:-$here/build/tolvar}")
runs=${RUNS:-5}
keys=${KEYS:-100}
[ -x "$tolvar" ] || { echo "no program at $tolvar (make build)"; exit 1; }
"$here/tools/setup-packages" less tmux

work=${WORK:-$(mktemp -d /tmp/tolvar-measure-XXXXXX)}
mkdir -p "$work"
socket=$work/tmux.socket
trap 'tmux -S "$socket" kill-server 2>/dev/null || true; [ -n "${WORK:-}" ] || rm -rf "$work"' EXIT
# No user settings, no input filters, the same terminal for every program.
unset LESS LESSOPEN LESSCLOSE TOLVAR_MEMORY ${!TOLVAR_DRIVE_*}
export TERM=tmux-256color

# --- Files -------------------------------------------------------------------------------
# TEXT.TXT: about 50 MB of short lines (830,000); SHORT.TXT: its first 20,000 lines; TINY.TXT:
# its first 50; FULL.TXT: 760,000 lines of 78 characters, whose display lines the default
# budget just holds; MAIL.TXT: about 95 MB, 1024 mails; FILES: 20,000 files.
make_files() {
  cd "$work"
  [ -f TEXT.TXT ] || awk 'BEGIN { for (i = 1; i <= 830000; i++)
      printf "line %07d of a long item, in short lines of some words\r\n", i }' > TEXT.TXT
  head -n 20000 TEXT.TXT > SHORT.TXT
  head -n 50 TEXT.TXT > TINY.TXT
  [ -f FULL.TXT ] || awk 'BEGIN { for (i = 1; i <= 760000; i++)
      printf "line %07d of an item that just fits the memory budget, in lines of 78 bytes\r\n", i }' > FULL.TXT
  [ -f MAIL.TXT ] || awk -v body="$(printf 'abcdefghij%.0s' $(seq 1 8))" 'BEGIN { srand(7); for (n = 1; n <= 1024; n++) {
      printf "From: sender%d@example.org\r\nTo: list@example.org\r\n", n % 97
      printf "Subject: message number %d\r\nDate: Tue, 8 Dec 2026 10:%02d:00\r\n\r\n", n, n % 60
      lines = 1040 + (n * 7919) % 2080
      for (i = 0; i < lines; i++) printf "%s\r\n", substr(body, 1, 12 + (i * 37 + n) % 66)
      printf ".\r\n" } }' > MAIL.TXT
  mkdir -p FILES
  [ -f FILES/F20000.TXT ] || (cd FILES && seq -f 'F%05g.TXT' 1 20000 | xargs touch)
  cd - > /dev/null
}

# --- tmux and /proc ------------------------------------------------------------------------
tm() { tmux -S "$socket" "$@"; }
cpu_ns() { cut -d' ' -f1 "/proc/$1/schedstat"; }
peak_kb() { awk '/^VmHWM/ { print $2 }' "/proc/$1/status"; }
screen_of() { tm capture-pane -p -t "$1"; }

# Waits until the window's screen holds the text (a fixed string), for at most 60 s.
wait_for() {
  local deadline=$((SECONDS + 60))
  until screen_of "$1" | grep -qF -- "$2"; do
    [ $SECONDS -lt $deadline ] || { echo "timed out waiting for '$2' in $1" >&2; screen_of "$1" >&2; exit 1; }
    sleep 0.005
  done
}

# Waits until the process has used no CPU for 60 ms; prints its CPU time.
settle() {
  local before now
  before=$(cpu_ns "$1")
  for (( ; ; )); do
    sleep 0.06
    now=$(cpu_ns "$1")
    [ "$now" = "$before" ] && break
    before=$now
  done
  echo "$now"
}

window=0
# Starts a program in a new window, held by a FIFO until its start is measured from; sets
# `pid`, `win` and `start` (its CPU time then: the shell that waits, not the program).
launch() {
  window=$((window + 1))
  win=w$window
  local gate=$work/gate.$window
  mkfifo "$gate"
  tm new-window -d -n "$win" -c "$work" -- sh -c 'read go < "$0"; exec "$@"' "$gate" "$@"
  pid=$(tm display -p -t "$win" '#{pane_pid}')
  until grep -q '^State:.*S (sleeping)' "/proc/$pid/status" 2> /dev/null; do sleep 0.005; done
  sleep 0.05
  start=$(cpu_ns "$pid")
  echo go > "$gate"
  rm -f "$gate"
}

finish() { tm kill-window -t "$win"; }

# Sends PgDn `keys` times, each once the screen has changed from the one before; prints the
# CPU microseconds a key.
page_down() {
  local before after top
  before=$(settle "$pid")
  for ((i = 0; i < keys; i++)); do
    top=$(tm capture-pane -p -t "$win" -S 0 -E 0)
    tm send-keys -t "$win" PageDown
    while [ "$(tm capture-pane -p -t "$win" -S 0 -E 0)" = "$top" ]; do sleep 0.001; done
  done
  after=$(settle "$pid")
  echo $(((after - before) / keys / 1000))
}

# Bash's own clock for a program that ends: user + system milliseconds.
cpu_ms_of() {
  local TIMEFORMAT='%3U %3S' t
  t=$({ time "$@" > /dev/null 2>&1; } 2>&1)
  awk '{ printf "%d\n", ($1 + $2) * 1000 }' <<< "$t"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# --- The runs ------------------------------------------------------------------------------
# Each prints one figure; `repeat N F` gives the median of N runs of F.
repeat() { for ((r = 0; r < runs; r++)); do "$@"; done | median; }

# Start-up: a small text file to the first screen (less: its first lines; TOLVAR: the format
# question), in microseconds of CPU.
startup_less() { launch less TINY.TXT; wait_for "$win" "line 0000001"; echo $((($(settle "$pid") - start) / 1000)); finish; }
startup_tolvar() { launch "$tolvar" TINY.TXT; wait_for "$win" "Format:"; echo $((($(settle "$pid") - start) / 1000)); finish; }

# A Mailfile with a valid index opened to its first item (the index is made by the first run).
reopen_tolvar() {
  launch "$tolvar" MAIL.TXT; wait_for "$win" "Msg.# 1 "
  echo $((($(settle "$pid") - start) / 1000)); finish
}
make_index() {
  rm -f "$work/MAIL.T_X"
  launch "$tolvar" MAIL.TXT; wait_for "$win" "Format:"; tm send-keys -t "$win" Enter
  wait_for "$win" "Msg.# 1 "; finish
}

# The first open of the 95 MB Mailfile: start, the format question answered, the pass with
# its index written, the first item shown: the whole process so far, in milliseconds.
first_open_tolvar() {
  rm -f "$work/MAIL.T_X"
  launch "$tolvar" MAIL.TXT; wait_for "$win" "Format:"; tm send-keys -t "$win" Enter
  wait_for "$win" "Msg.# 1 "; echo $((($(settle "$pid") - start) / 1000000)); finish
}
first_open_wc() { cpu_ms_of wc -l "$work/MAIL.TXT"; }

# A file read as one item: from the answer to the format question to its first screen (ms,
# and peak memory in MB), and PgDn (us a key); less: its first screen and PgDn. The file and
# the command that runs the program are given.
item_run() {
  local file=$1; shift
  launch "$@" "$file"; wait_for "$win" "Format:"
  local asked; asked=$(settle "$pid")
  tm send-keys -t "$win" Enter; wait_for "$win" "Msg.# 1 "
  echo "$((($(settle "$pid") - asked) / 1000)) $(($(peak_kb "$pid") / 1024)) $(page_down)"; finish
}
item_less() {
  launch less "$1"; wait_for "$win" "line 0000001"
  echo "$((($(settle "$pid") - start) / 1000)) $(($(peak_kb "$pid") / 1024)) $(page_down)"; finish
}
big_item_tolvar() { item_run TEXT.TXT "$tolvar"; }
big_item_less() { item_less TEXT.TXT; }
# With a budget of 1 GiB, which holds the item's display lines: normal mode.
big_normal_tolvar() { item_run TEXT.TXT env TOLVAR_MEMORY=$((1 << 30)) "$tolvar"; }
full_item_tolvar() { item_run FULL.TXT "$tolvar"; }
full_item_less() { item_less FULL.TXT; }
# The same file read as text (no splitting pass): the format question answered with text.
big_text_tolvar() {
  launch "$tolvar" TEXT.TXT /h; wait_for "$win" "Format: Text"
  local asked; asked=$(settle "$pid")
  tm send-keys -t "$win" Enter; wait_for "$win" "Msg.# 1 "
  echo $((($(settle "$pid") - asked) / 1000)); finish
}
short_item_tolvar() {
  launch "$tolvar" SHORT.TXT; wait_for "$win" "Format:"; tm send-keys -t "$win" Enter
  wait_for "$win" "Msg.# 1 "; page_down; finish
}
short_item_less() { launch less SHORT.TXT; wait_for "$win" "line 0000001"; page_down; finish; }

# The directory of 20,000 files: TOLVAR started on its pattern to the browser's first screen,
# beside
# `ls -l` (ms).
listing_tolvar() {
  launch "$tolvar" './FILES/*.*'; wait_for "$win" "F00058"
  echo $((($(settle "$pid") - start) / 1000000)); finish
}
listing_ls() { cpu_ms_of ls -l "$work/FILES"; }

# The median of the n-th field of the runs.
field() { awk -v n="$1" '{ print $n }' | median; }
runs_of() { for ((r = 0; r < runs; r++)); do "$@"; done; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
tag=""  # after the first column's text: which program the row is of
row() { printf '| %-56s | %10s | %10s | %6s | %s |\n' "$1$tag" "${@:2}"; }

# The figures, in groups that can be run alone: bench/measure.sh build/tolvar listing ...
# Each run measures the program and its peer one after the other, so that both meet the
# same load of the machine; the medians of the runs are shown.
pair() { local a b; a=$("$1"); b=$("$2"); echo "$a $b"; }
pairs() { for ((r = 0; r < runs; r++)); do pair "$@"; done; }
show() {  # what, the runs (TOLVAR's figure, the peer's), unit
  local t p
  t=$(field 1 <<< "$2"); p=$(field 2 <<< "$2")
  row "$1" "$t" "$p" "$(ratio "$t" "$p")" "$3"
}
# The same with the difference of the medians told.
show_difference() { show "$1" "$2" "$3; difference $(($(field 1 <<< "$2") - $(field 2 <<< "$2"))) us"; }
startup() {
  show_difference "start-up to the first screen" "$(pairs startup_tolvar startup_less)" \
    "less, us CPU"
  make_index
  show_difference "reopen, valid index, to the first item" \
    "$(pairs reopen_tolvar startup_tolvar)" "TOLVAR's start-up, us CPU"
}
# The rows of a large item, named by `what`, from the runs of the program and of less.
big_item_rows() {
  local what=$1 t=$2 l=$3
  row "$what: first screen" "$(field 1 <<< "$t")" "$(field 1 <<< "$l")" \
    "$(ratio "$(field 1 <<< "$t")" "$(field 1 <<< "$l")")" "less, us CPU"
  row "$what: peak memory" "$(field 2 <<< "$t")" "$(field 2 <<< "$l")" \
    "$(ratio "$(field 2 <<< "$t")" "$(field 2 <<< "$l")")" "less, MB (VmHWM)"
  row "$what: PgDn" "$(field 3 <<< "$t")" "$(field 3 <<< "$l")" \
    "$(ratio "$(field 3 <<< "$t")" "$(field 3 <<< "$l")")" "less, us CPU a key"
}
big_item() {
  local t l
  t=$(runs_of big_item_tolvar); l=$(runs_of big_item_less)
  big_item_rows "50 MB item (long mode)" "$t" "$l"
  t=$(repeat big_text_tolvar)
  row "50 MB text file: first screen" "$t" "$(field 1 <<< "$l")" \
    "$(ratio "$t" "$(field 1 <<< "$l")")" "less, us CPU"
}
big_normal() {
  local t l
  t=$(runs_of big_normal_tolvar); l=$(runs_of big_item_less)
  big_item_rows "50 MB item, 1 GiB budget (normal mode)" "$t" "$l"
}
full_item() {
  local t l
  t=$(runs_of full_item_tolvar); l=$(runs_of full_item_less)
  big_item_rows "60 MB item the 64 MiB budget holds (normal mode)" "$t" "$l"
}
short_item() {
  show "20,000-line item (normal mode): PgDn" "$(pairs short_item_tolvar short_item_less)" \
    "less, us CPU a key"
}
listing() {
  show "20,000 files listed" "$(pairs listing_tolvar listing_ls)" \
    "ls -l, ms CPU (TOLVAR: start-up included)"
}
first_open() {
  show "95 MB Mailfile, first open (pass + index)" "$(pairs first_open_tolvar first_open_wc)" \
    "wc -l, ms CPU (whole process)"
}

make_files
tm -f /dev/null new-session -d -s measure -x 80 -y 25
tm set -g default-size 80x25
tm set -g escape-time 10
tm set -g status off
tm set -g default-terminal tmux-256color

echo "# $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(uname -r), $runs runs, $keys keys"
echo "# $(less --version | head -n 1), $(ls --version | head -n 1), $(tmux -V)"
row "what" "TOLVAR" "peer" "ratio" "peer / unit"
row "---" "---" "---" "---" "---"
groups=("${@:2}")
[ ${#groups[@]} -gt 0 ] || groups=(startup big_item big_normal full_item short_item listing first_open)
if [ -n "${BEFORE:-}" ]; then
  after=$tolvar
  tolvar=$(realpath "$BEFORE") tag=" (before)"
  for group in "${groups[@]}"; do "$group"; done
  tolvar=$after tag=""
fi
for group in "${groups[@]}"; do "$group"; done
