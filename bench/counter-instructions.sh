#!/usr/bin/env bash
# Instructions from process start to the first frame flushed to the screen (the end of the
# toolkit's first QWidgetRepaintManager::flush), all threads together, counted by callgrind: the
# figure to quote for start-up cost, since the same binary, inputs and environment give the same
# count however busy the machine is. Each program starts in a private virtual X server with the
# wall clock fixed at noon and a program folder holding one earlier launch:
#   - empty window: bench/minimal, an empty 416 x 96 window (the yardstick);
#   - one-label window: the same with one greeting line in the greeting window's font;
#   - greeting, voices off and voices on (voice files installed; the first voice starts after
#     the first frame);
#   - settings window (settings mode).
# Limits: the greeting at most 70 million with voices off and at most 3 % more with voices on,
# the settings window at most 140 million. Exit status 1 when a limit is exceeded, 2 when the
# measurement failed.
# Usage: bench/counter-instructions.sh <dodivaza> [dodivaza_bench_minimal]
source "$(dirname "$0")/lib.sh"
exe=$(readlink -f "$1")
minimal=$(readlink -f "${2:-$(dirname "$exe")/bench/dodivaza_bench_minimal}")
bench_need valgrind Xvfb sox
bench_start_x
silent="$BENCH_WORK/silent"
voiced="$BENCH_WORK/voiced"
bench_hive "$silent/Vanto/HKCU.reg" '"closetimer"=dword:00000001'
bench_voices "$BENCH_WORK/voices"
bench_hive "$voiced/Vanto/HKCU.reg" '"closetimer"=dword:00000001' '"waveplay"=dword:00000001' \
  "\"wavedir\"=\"$BENCH_WORK/voices\""
bench_seed "$exe" "$BENCH_WORK/seed"

# count <config home> <command...>: prints the instructions up to the end of the first flush. The
# program is ended once that count is written; it starts from a fresh copy of the seeded folder.
count() {
  local config=$1 out="$BENCH_WORK/cg" pid dump= n
  shift
  rm -rf "$BENCH_WORK/run" "$out".*
  cp -a "$BENCH_WORK/seed" "$BENCH_WORK/run"
  (cd "$BENCH_WORK/run" && exec "${NOON[@]}" XDG_CONFIG_HOME="$config" QT_HASH_SEED=0 \
    valgrind --tool=callgrind --callgrind-out-file="$out.%p" \
    --dump-after='QWidgetRepaintManager::flush(QWidget*' "$@" >/dev/null 2>&1) &
  pid=$!
  for _ in $(seq 3000); do
    dump=$(ls "$out".*.1 2>/dev/null | head -n1 || true)
    [ -n "$dump" ] && grep -q '^totals:' "$dump" && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  kill -9 $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  n=$( [ -n "$dump" ] && awk '/^totals:/ {print $2}' "$dump" || true)
  [ -n "$n" ] || { echo "counter-instructions: no frame from $*" >&2; exit 2; }
  echo "$n"
}
millions() { awk -v n="$1" 'BEGIN {printf "%.1f", n / 1e6}'; }

empty=$(count "$silent" "$minimal")
label=$(count "$silent" "$minimal" --label)
off=$(count "$silent" "$exe" /C)
on=$(count "$voiced" "$exe" /C)
settings=$(count "$silent" "$exe")
echo "instructions from process start to the first flushed frame, all threads (millions):"
bench_show "empty window" "$(millions "$empty")" M
bench_show "one-label window" "$(millions "$label")" M
bench_check "greeting, voices off" "$(millions "$off")" 70 M
bench_check "greeting, voices on / voices off" \
  "$(awk -v a="$on" -v b="$off" 'BEGIN {printf "%.3f", a / b}')" 1.03
bench_show "greeting, voices on" "$(millions "$on")" M
bench_check "settings window" "$(millions "$settings")" 140 M
exit $BENCH_VERDICT
