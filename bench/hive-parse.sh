#!/usr/bin/env bash
# Cost of a large hive: a 16 MiB HKCU.reg of 600,000 values in 6,000 keys, the program's key last.
#   - one parse of it (dodivaza_bench_hiveparse, median of 5): limit 1 s;
#   - the greeting's start with it: time from process start to the window's first frame (the
#     toolkit's first flush of the painted window), median of the runs, against the same with an
#     empty hive, in one private virtual X server, runs taken in turn: limit 2 times.
# Prints both figures with ok or EXCEEDED. Exit status 1 when a limit is exceeded, 2 when the
# measurement failed.
# Usage: bench/hive-parse.sh <dodivaza> [dodivaza_bench_hiveparse] [runs, default 7]
set -euo pipefail
exe=$(readlink -f "$1")
parser=$(readlink -f "${2:-$(dirname "$exe")/bench/dodivaza_bench_hiveparse}")
runs=${3:-7}
command -v Xvfb >/dev/null || { echo "hive-parse: Xvfb is missing" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/dodivaza-bench-XXXXXX")
xvfb=
cleanup() {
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

# The large hive: strings and numbers in turn, each line about 28 bytes, to 16 MiB in all.
awk 'BEGIN {
  printf "Windows Registry Editor Version 5.00\r\n"
  for (k = 0; k < 6000; k++) {
    printf "\r\n[HKEY_CURRENT_USER\\Software\\Bench\\Key%05d]\r\n", k
    for (v = 0; v < 100; v++)
      if (v % 2) printf "\"v%02d\"=dword:%08x\r\n", v, k * 100 + v
      else printf "\"s%02d\"=\"text of value %06d..\"\r\n", v, k * 100 + v
  }
  printf "\r\n[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n\"closetimer\"=dword:00000001\r\n"
}' > "$work/large.reg"
limit_bytes=$((16 * 1024 * 1024))
size=$(stat -c %s "$work/large.reg")
[ "$size" -le "$limit_bytes" ] || { echo "hive-parse: the large hive has $size bytes" >&2; exit 2; }
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n"closetimer"=dword:00000001\r\n' > "$work/empty.reg"

read -r bytes values parse_ms < <("$parser" "$work/large.reg" 5)

Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset 5>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "hive-parse: Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$(cat "$work/display")"

micros() { local s=${1%.*} f=${1#*.}; echo $((10#$s * 1000000 + 10#$f)); }
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# start <hive file>: one greeting with that hive; prints the ms from process start to the first frame.
# The hive is at rest, as at a desktop start: last written a minute ago. (A hive written within the
# last 2 s is read again at every key the program opens, since an edit in the same tick of the
# file system's clock would not show in its identity.)
mkfifo "$work/messages"
start() {
  cp "$1" "$hive"
  touch -d '-1 minute' "$hive"
  while IFS= read -r line; do echo "$EPOCHREALTIME $line"; done < "$work/messages" > "$work/stamped" &
  local stamper=$! started=$EPOCHREALTIME frame
  QT_LOGGING_RULES="qt.widgets.painting=true" "$exe" /C >/dev/null 2>"$work/messages" || true
  wait $stamper
  frame=$(awk '/Flushing QRegion/ {print $1; exit}' "$work/stamped")
  [ -n "$frame" ] || { echo "hive-parse: no frame with $1" >&2; exit 2; }
  echo $(( ($(micros "$frame") - $(micros "$started")) / 1000 ))
}

cd "$work/run"
: > "$work/empty"
: > "$work/large"
for _ in $(seq "$runs"); do
  start "$work/empty.reg" >> "$work/empty"
  start "$work/large.reg" >> "$work/large"
done
empty_ms=$(median < "$work/empty")
large_ms=$(median < "$work/large")

verdict=0
check() { # <name> <value> <limit> <unit>
  local state=ok
  awk -v v="$2" -v l="$3" 'BEGIN {exit !(v <= l)}' || { state=EXCEEDED; verdict=1; }
  printf '  %-46s %8s %-2s (limit %s) %s\n' "$1" "$2" "${4:-}" "$3" "$state"
}
show() { printf '  %-46s %8s %s\n' "$1" "$2" "$3"; }
echo "hive of $bytes bytes, $values values; greeting medians of $runs runs:"
check "parse of the hive" "$parse_ms" 1000 ms
show "greeting, empty hive: start to first frame" "$empty_ms" ms
show "greeting, large hive: start to first frame" "$large_ms" ms
check "start-up, large / empty hive" \
  "$(awk -v a="$large_ms" -v b="$empty_ms" 'BEGIN {printf "%.2f", a / b}')" 2
exit $verdict
