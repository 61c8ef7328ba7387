#!/usr/bin/env bash
# Cost of a large hive: a 16 MiB HKCU.reg of 600,000 values in 6,000 keys, the program's key last.
#   - one parse of it (dodivaza_bench_hiveparse, median of 5): limit 1 s;
#   - the greeting's start with it: time from process start to the window's first frame (the
#     toolkit's first flush of the painted window), median of the runs, against the same with an
#     empty hive, in one private virtual X server, runs taken in turn: limit 2 times.
# Prints both figures with ok or EXCEEDED. Exit status 1 when a limit is exceeded, 2 when the
# measurement failed.
# Usage: bench/hive-parse.sh <dodivaza> [dodivaza_bench_hiveparse] [runs, default 7]
source "$(dirname "$0")/lib.sh"
exe=$(readlink -f "$1")
parser=$(readlink -f "${2:-$(dirname "$exe")/bench/dodivaza_bench_hiveparse}")
runs=${3:-7}
bench_need Xvfb
mkdir -p "$BENCH_WORK/run"
hive="$XDG_CONFIG_HOME/Vanto/HKCU.reg"
bench_large_hive "$BENCH_WORK/large.reg" '"closetimer"=dword:00000001'
limit_bytes=$((16 * 1024 * 1024))
size=$(stat -c %s "$BENCH_WORK/large.reg")
[ "$size" -le "$limit_bytes" ] || { echo "hive-parse: the large hive has $size bytes" >&2; exit 2; }
bench_hive "$BENCH_WORK/empty.reg" '"closetimer"=dword:00000001'

read -r bytes values parse_ms < <("$parser" "$BENCH_WORK/large.reg" 5)

bench_start_x

# start <hive file>: one greeting with that hive; prints the ms from process start to the first frame.
# The hive is at rest, as at a desktop start: last written a minute ago. (A hive written within the
# last 2 s is read again at every key the program opens, since an edit in the same tick of the
# file system's clock would not show in its identity.)
mkfifo "$BENCH_WORK/messages"
start() {
  cp "$1" "$hive"
  touch -d '-1 minute' "$hive"
  while IFS= read -r line; do echo "$EPOCHREALTIME $line"; done < "$BENCH_WORK/messages" > "$BENCH_WORK/stamped" &
  local stamper=$! started=$EPOCHREALTIME frame
  QT_LOGGING_RULES="qt.widgets.painting=true" "$exe" /C >/dev/null 2>"$BENCH_WORK/messages" || true
  wait $stamper
  frame=$(awk '/Flushing QRegion/ {print $1; exit}' "$BENCH_WORK/stamped")
  [ -n "$frame" ] || { echo "hive-parse: no frame with $1" >&2; exit 2; }
  echo $(( ($(micros "$frame") - $(micros "$started")) / 1000 ))
}

cd "$BENCH_WORK/run"
: > "$BENCH_WORK/empty"
: > "$BENCH_WORK/large"
for _ in $(seq "$runs"); do
  start "$BENCH_WORK/empty.reg" >> "$BENCH_WORK/empty"
  start "$BENCH_WORK/large.reg" >> "$BENCH_WORK/large"
done
empty_ms=$(median < "$BENCH_WORK/empty")
large_ms=$(median < "$BENCH_WORK/large")

echo "hive of $bytes bytes, $values values; greeting medians of $runs runs:"
bench_check "parse of the hive" "$parse_ms" 1000 ms
bench_show "greeting, empty hive: start to first frame" "$empty_ms" ms
bench_show "greeting, large hive: start to first frame" "$large_ms" ms
bench_check "start-up, large / empty hive" \
  "$(awk -v a="$large_ms" -v b="$empty_ms" 'BEGIN {printf "%.2f", a / b}')" 2
exit $BENCH_VERDICT
