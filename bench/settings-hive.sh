#!/usr/bin/env bash
# The settings window over a 16 MiB HKCU.reg (600,000 values in 6,000 keys, the program's key
# last and saved before, so that OK asks nothing):
#   - one settings session, the window opened and OK pressed, under strace: the whole-file writes
#     of the hive (renames onto it) and its whole-file reads (openings of it that read its
#     bytes; an opening that only checks the file reads none): limits 2 writes and 3 reads, each
#     read being what a parse needs;
#   - the time from process start to the window's first frame (the toolkit's first flush of the
#     painted window), median of the runs, against the same with an empty hive, runs taken in
#     turn in one private virtual X server: limit 4 times; and the private memory of the window
#     once shown, with each hive (for information).
# Prints the figures with ok or EXCEEDED. Exit status 1 when a limit is exceeded, 2 when the
# measurement failed.
# Usage: bench/settings-hive.sh <dodivaza> [runs, default 7]
source "$(dirname "$0")/lib.sh"
exe=$(readlink -f "$1")
runs=${2:-7}
bench_need Xvfb xdotool strace
app=
trap '[ -z "$app" ] || kill "$app" 2>/dev/null || true; bench_cleanup' EXIT
mkdir -p "$BENCH_WORK/run"
hive="$XDG_CONFIG_HOME/Vanto/HKCU.reg"
values=('"right"=dword:00000000' '"closetimer"=dword:00000001')
bench_large_hive "$BENCH_WORK/large.reg" "${values[@]}"
size=$(stat -c %s "$BENCH_WORK/large.reg")
[ "$size" -le $((16 * 1024 * 1024)) ] || { echo "settings-hive: the large hive has $size bytes" >&2; exit 2; }
bench_hive "$BENCH_WORK/empty.reg" "${values[@]}"
bench_start_x
title='^すずらん起動カウンターの設定$'

# place <hive file>: the hive at rest, as between two sessions: last written a minute ago.
place() {
  cp "$1" "$hive"
  touch -d '-1 minute' "$hive"
}

# The session: the window opened, given the keyboard focus, and OK pressed.
cd "$BENCH_WORK/run"
place "$BENCH_WORK/large.reg"
strace -ff -qq -e trace=openat,read,close,rename,renameat,renameat2 -e signal=none \
  -o "$BENCH_WORK/trace" "$exe" &
app=$!
window=
for _ in $(seq 1200); do
  window=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "settings-hive: the settings window did not show" >&2; exit 2; }
for _ in $(seq 300); do
  xdotool windowfocus "$window" 2>/dev/null || true
  [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$window" ] && break
  sleep 0.05
done
xdotool key alt+a Return # the surname box, whose Return is the default button OK
for _ in $(seq 1200); do kill -0 $app 2>/dev/null || break; sleep 0.05; done
kill -0 $app 2>/dev/null && { echo "settings-hive: OK did not close the window" >&2; exit 2; }
wait $app || true
app=
# Openings of the hive (by the name HKCU.reg; renames onto it are whole-file writes), and how many
# of them read bytes from it.
# One trace file a thread, so that no call is split over two lines.
read -r writes reads < <(awk '
  function result(line) { sub(/.*\) += /, "", line); return line + 0 }
  function fd_in(line, call) { sub("^" call "\\(", "", line); sub(/[,)].*/, "", line); return FILENAME " " line }
  /^openat\(.*"HKCU\.reg", / && result($0) >= 0 { open[FILENAME " " result($0)] = 1; next }
  /^read\(/ { id = fd_in($0, "read"); if ((id in open) && result($0) > 0) got[id] = 1; next }
  /^close\(/ {
    id = fd_in($0, "close")
    if (id in open) { if (id in got) reads++; delete open[id]; delete got[id] }
    next
  }
  /^rename(at2?)?\(.*"HKCU\.reg"(, [0-9A-Z_|]+)?\) += 0$/ { writes++ }
  END { printf "%d %d\n", writes, reads }' "$BENCH_WORK"/trace.*)
grep -q '"left"=dword:00000001' "$hive" || { echo "settings-hive: the session saved nothing" >&2; exit 2; }

# start <hive file>: one settings window with that hive; prints the ms from process start to the
# first frame and the private memory in kB once it is shown, then closes the window.
start() {
  place "$1"
  local started=$EPOCHREALTIME line frame= private
  coproc STAMP { QT_LOGGING_RULES="qt.widgets.painting=true" exec "$exe" 2>&1 >/dev/null; }
  app=$STAMP_PID
  while IFS= read -r -u "${STAMP[0]}" line; do
    case $line in *"Flushing QRegion"*) frame=$EPOCHREALTIME; break ;; esac
  done
  [ -n "$frame" ] || { echo "settings-hive: no frame with $1" >&2; exit 2; }
  private=$(awk '/^Private_(Clean|Dirty):/ {kb += $2} END {print kb}' "/proc/$app/smaps_rollup")
  kill $app 2>/dev/null || true
  wait $app 2>/dev/null || true
  app=
  echo "$(( ($(micros "$frame") - $(micros "$started")) / 1000 )) $private"
}
: > "$BENCH_WORK/empty"
: > "$BENCH_WORK/large"
for _ in $(seq "$runs"); do
  start "$BENCH_WORK/empty.reg" >> "$BENCH_WORK/empty"
  start "$BENCH_WORK/large.reg" >> "$BENCH_WORK/large"
done
empty_ms=$(cut -d' ' -f1 "$BENCH_WORK/empty" | median)
large_ms=$(cut -d' ' -f1 "$BENCH_WORK/large" | median)
empty_kb=$(cut -d' ' -f2 "$BENCH_WORK/empty" | median)
large_kb=$(cut -d' ' -f2 "$BENCH_WORK/large" | median)

echo "hive of $size bytes; a session of open and OK; window medians of $runs runs:"
bench_check "whole-file writes of the hive in the session" "$writes" 2
bench_check "whole-file reads (parses) of the hive in the session" "$reads" 3
bench_show "settings window, empty hive: start to first frame" "$empty_ms" ms
bench_show "settings window, large hive: start to first frame" "$large_ms" ms
bench_check "settings window, large / empty hive" \
  "$(awk -v a="$large_ms" -v b="$empty_ms" 'BEGIN {printf "%.2f", a / b}')" 4
bench_show "private memory shown, empty hive" "$empty_kb" kB
bench_show "private memory shown, large hive" "$large_kb" kB
exit $BENCH_VERDICT
