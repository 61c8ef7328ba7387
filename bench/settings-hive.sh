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
set -euo pipefail
exe=$(readlink -f "$1")
runs=${2:-7}
for tool in Xvfb xdotool strace; do
  command -v $tool >/dev/null || { echo "settings-hive: $tool is missing" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/dodivaza-bench-XXXXXX")
xvfb=
app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 TZ=Asia/Tokyo
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_LOGGING_RULES
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Vanto" "$XDG_RUNTIME_DIR" "$work/run"
chmod 700 "$XDG_RUNTIME_DIR"
hive="$XDG_CONFIG_HOME/Vanto/HKCU.reg"
key='[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n"right"=dword:00000000\r\n"closetimer"=dword:00000001\r\n'

# The large hive: strings and numbers in turn, each line about 28 bytes, to 16 MiB in all.
awk -v key="$key" 'BEGIN {
  printf "Windows Registry Editor Version 5.00\r\n"
  for (k = 0; k < 6000; k++) {
    printf "\r\n[HKEY_CURRENT_USER\\Software\\Bench\\Key%05d]\r\n", k
    for (v = 0; v < 100; v++)
      if (v % 2) printf "\"v%02d\"=dword:%08x\r\n", v, k * 100 + v
      else printf "\"s%02d\"=\"text of value %06d..\"\r\n", v, k * 100 + v
  }
  printf "\r\n" key
}' > "$work/large.reg"
size=$(stat -c %s "$work/large.reg")
[ "$size" -le $((16 * 1024 * 1024)) ] || { echo "settings-hive: the large hive has $size bytes" >&2; exit 2; }
printf "Windows Registry Editor Version 5.00\r\n\r\n$key" > "$work/empty.reg"

Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset 5>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "settings-hive: Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$(cat "$work/display")"
title='^すずらん起動カウンターの設定$'

# place <hive file>: the hive at rest, as between two sessions: last written a minute ago.
place() {
  cp "$1" "$hive"
  touch -d '-1 minute' "$hive"
}

# The session: the window opened, given the keyboard focus, and OK pressed.
cd "$work/run"
place "$work/large.reg"
strace -ff -qq -e trace=openat,read,close,rename,renameat,renameat2 -e signal=none \
  -o "$work/trace" "$exe" &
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
  END { printf "%d %d\n", writes, reads }' "$work"/trace.*)
grep -q '"left"=dword:00000001' "$hive" || { echo "settings-hive: the session saved nothing" >&2; exit 2; }

# start <hive file>: one settings window with that hive; prints the ms from process start to the
# first frame and the private memory in kB once it is shown, then closes the window.
micros() { local s=${1%.*} f=${1#*.}; echo $((10#$s * 1000000 + 10#$f)); }
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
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
: > "$work/empty"
: > "$work/large"
for _ in $(seq "$runs"); do
  start "$work/empty.reg" >> "$work/empty"
  start "$work/large.reg" >> "$work/large"
done
empty_ms=$(cut -d' ' -f1 "$work/empty" | median)
large_ms=$(cut -d' ' -f1 "$work/large" | median)
empty_kb=$(cut -d' ' -f2 "$work/empty" | median)
large_kb=$(cut -d' ' -f2 "$work/large" | median)

verdict=0
check() { # <name> <value> <limit> <unit>
  local state=ok
  awk -v v="$2" -v l="$3" 'BEGIN {exit !(v <= l)}' || { state=EXCEEDED; verdict=1; }
  printf '  %-50s %8s %-2s (limit %s) %s\n' "$1" "$2" "${4:-}" "$3" "$state"
}
show() { printf '  %-50s %8s %s\n' "$1" "$2" "$3"; }
echo "hive of $size bytes; a session of open and OK; window medians of $runs runs:"
check "whole-file writes of the hive in the session" "$writes" 2
check "whole-file reads (parses) of the hive in the session" "$reads" 3
show "settings window, empty hive: start to first frame" "$empty_ms" ms
show "settings window, large hive: start to first frame" "$large_ms" ms
check "settings window, large / empty hive" \
  "$(awk -v a="$large_ms" -v b="$empty_ms" 'BEGIN {printf "%.2f", a / b}')" 4
show "private memory shown, empty hive" "$empty_kb" kB
show "private memory shown, large hive" "$large_kb" kB
exit $verdict
