#!/usr/bin/env bash
# Wall-clock start-up and memory of the greeting window (counter mode, voices off), beside two
# yardsticks built from bench/minimal: an empty 416 x 96 window, and the same with one greeting
# line in the greeting window's font. All three run in one private virtual X server, one of each
# per round, over at least 41 rounds (101 unless told), each from a program folder holding one
# earlier launch, and each ended once measured:
#   - time from process start to the first frame on the screen that has the window's pixels,
#     watched from outside the program (dodivaza_framewatch: the first capture of the mapped window
#     with no pixel of what lies behind it); the figure is the median over the rounds of each
#     round's ratio to the empty window, which a machine busy for a while moves little;
#   - peak memory (VmHWM) and private memory (Private_Dirty of /proc/PID/smaps_rollup: the pages
#     the process wrote, which no other process on the machine changes) while the window shows,
#     and PSS for reference; medians;
#   - with voice files installed, the delay from the first frame to the first voice playing (the
#     media player reaching the audio output, from its "dodivaza.media" messages).
# Limits: start-up at most 1.30 times the empty window's, private memory at most 1.5 MiB more than
# the empty window's, the first voice within 150 ms of the first frame. Exit status 1 when a limit
# is exceeded, 2 when the measurement failed.
# With BENCH_YARDSTICK_BUS=same, the empty window gets the greeting's session-bus treatment: where
# no bus can be had, it is told the address "disabled:" and does not try to launch one.
# Usage: bench/counter-startup.sh <dodivaza> [dodivaza_bench_minimal] [rounds, default 101]
source "$(dirname "$0")/lib.sh"
exe=$(readlink -f "$1")
minimal=$(readlink -f "${2:-$(dirname "$exe")/bench/dodivaza_bench_minimal}")
watch=$(dirname "$minimal")/dodivaza_framewatch
rounds=${3:-101}
[ -x "$watch" ] || { echo "counter-startup: no frame watcher at $watch" >&2; exit 2; }
[ "$rounds" -ge 1 ] || { echo "counter-startup: no rounds" >&2; exit 2; }
bench_need Xvfb sox
bench_start_x
bench_hive "$XDG_CONFIG_HOME/Vanto/HKCU.reg" '"closetimer"=dword:00000001'
bench_seed "$exe" "$BENCH_WORK/seed"
# Pages of a file not yet written to disk (a program just built) count as private and dirty in
# every process that maps them: write them out before memory is measured.
sync
greeting_title='すずらん起動カウンター'

# shown <name> <title> <command...>: one start, watched from outside; appends to
# $BENCH_WORK/<name> "<ms to the drawn frame, to the microsecond> <peak kB> <private kB> <PSS kB>".
shown() {
  local name=$1 title=$2 watcher app started drawn key value rest peak= private= pss=
  shift 2
  rm -rf "$BENCH_WORK/run"
  cp -a "$BENCH_WORK/seed" "$BENCH_WORK/run"
  "$watch" "$title" 300 20000 > "$BENCH_WORK/frames" &
  watcher=$!
  for _ in $(seq 500); do grep -q ready "$BENCH_WORK/frames" && break; sleep 0.01; done
  cd "$BENCH_WORK/run"
  started=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 &
  app=$!
  cd "$BENCH_WORK"
  wait $watcher || { echo "counter-startup: $name never showed" >&2; exit 2; }
  while read -r key value rest; do
    [ "$key" = VmHWM: ] && peak=$value
  done < "/proc/$app/status"
  while read -r key value rest; do
    case $key in
    Private_Dirty:) private=$value ;;
    Pss:) pss=$value ;;
    esac
  done < "/proc/$app/smaps_rollup"
  kill $app 2>/dev/null || true
  wait $app 2>/dev/null || true
  drawn=$(awk '$1 == "drawn" {print $2}' "$BENCH_WORK/frames")
  [ -n "$drawn" ] || { echo "counter-startup: $name was never drawn" >&2; exit 2; }
  [ -n "$peak" ] && [ -n "$private" ] || { echo "counter-startup: $name ended while shown" >&2; exit 2; }
  awk -v d="$drawn" -v s="$started" -v rest="$peak $private $pss" \
    'BEGIN {printf "%.3f %s\n", d - s * 1000, rest}' >> "$BENCH_WORK/$name"
}

echo "start-up and memory: $rounds rounds of the empty window, the one-label window and the greeting"
: > "$BENCH_WORK/empty"
: > "$BENCH_WORK/label"
: > "$BENCH_WORK/greeting"
for _ in $(seq "$rounds"); do
  if [ "${BENCH_YARDSTICK_BUS:-}" = same ] && [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    shown empty minimal env DBUS_SESSION_BUS_ADDRESS=disabled: "$minimal"
  else
    shown empty minimal "$minimal"
  fi
  shown label minimal "$minimal" --label
  shown greeting "$greeting_title" "$exe" /C
done
column() { cut -d' ' -f"$2" "$BENCH_WORK/$1" | median; }
ratios() { paste -d' ' "$BENCH_WORK/$1" "$BENCH_WORK/empty" | awk '{printf "%.4f\n", $1 / $5}' | median; }

# Voices: a greeting at noon with a voice, its first voice timed from the first frame the toolkit
# flushed (its "qt.widgets.painting" messages), each message stamped as it arrives.
voice_runs=$(( rounds < 15 ? rounds : 15 ))
echo "first voice: $voice_runs starts with voice files installed"
bench_voices "$BENCH_WORK/voices"
bench_hive "$BENCH_WORK/voiced/Vanto/HKCU.reg" '"closetimer"=dword:00000001' \
  '"waveplay"=dword:00000001' "\"wavedir\"=\"$BENCH_WORK/voices\""
mkfifo "$BENCH_WORK/messages"
: > "$BENCH_WORK/voice"
for _ in $(seq "$voice_runs"); do
  rm -rf "$BENCH_WORK/run"
  cp -a "$BENCH_WORK/seed" "$BENCH_WORK/run"
  while IFS= read -r line; do echo "$EPOCHREALTIME $line"; done < "$BENCH_WORK/messages" > "$BENCH_WORK/stamped" &
  stamper=$!
  (cd "$BENCH_WORK/run" && exec "${NOON[@]}" XDG_CONFIG_HOME="$BENCH_WORK/voiced" \
    QT_LOGGING_RULES="qt.widgets.painting=true;dodivaza.media.debug=true" "$exe" /C \
    >/dev/null 2>"$BENCH_WORK/messages") || true
  wait $stamper
  frame=$(awk '/Flushing QRegion/ {print $1; exit}' "$BENCH_WORK/stamped")
  playing=$(awk '/ playing file:/ {print $1; exit}' "$BENCH_WORK/stamped")
  [ -n "$frame" ] && [ -n "$playing" ] || { echo "counter-startup: no frame or no voice" >&2; exit 2; }
  awk -v a="$frame" -v b="$playing" 'BEGIN {printf "%d\n", (b - a) * 1000}' >> "$BENCH_WORK/voice"
done

echo "medians of $rounds rounds:"
bench_show "empty window: start to the drawn frame" "$(column empty 1)" ms
bench_show "one-label window: start to the drawn frame" "$(column label 1)" ms
bench_show "greeting: start to the drawn frame" "$(column greeting 1)" ms
bench_show "one-label window / empty window, per round" "$(ratios label)"
bench_check "greeting / empty window, per round" "$(ratios greeting)" 1.30
for name in empty label greeting; do
  bench_show "$name: peak memory (VmHWM)" "$(column $name 2)" kB
  bench_show "$name: private memory (Private_Dirty)" "$(column $name 3)" kB
  bench_show "$name: PSS (reference)" "$(column $name 4)" kB
done
bench_check "greeting: private memory above the empty window's" \
  "$(awk -v a="$(column greeting 3)" -v b="$(column empty 3)" 'BEGIN {print a - b}')" 1536 kB
bench_check "first voice after the first frame" "$(median < "$BENCH_WORK/voice")" 150 ms
exit $BENCH_VERDICT
