#!/usr/bin/env bash
# Start-up cost of the greeting window, measured beside a minimal Qt Widgets program that shows
# an empty 416 x 96 window (bench/minimal), in one private virtual X server, runs taken in turn:
#   - time from process start to the window's first frame: the toolkit's first flush of the
#     painted window to the screen (its "qt.widgets.painting" messages, stamped as they arrive);
#   - peak memory (VmHWM) of each process, voices off;
#   - with voice files installed, the delay from the first frame to the first voice playing (the
#     media player's pipeline entering its playing state, from its "qt.multimedia.player"
#     messages);
#   - time from process start to the first frame that has the greeting's pixels on the screen,
#     voices off and on, watched from outside the program (dodivaza_framewatch, beside the
#     minimal program): the first capture of the mapped window with no pixel of what lies behind.
# The minimal program also runs with one greeting line in the window's font ("--label"), for
# reference: the share of a start that goes to the Japanese font.
# Prints the medians and checks them against the limits: start-up at most 1.25 times the minimal
# program's, memory at most 1.3 times, the first voice within 150 ms of the first frame. Exit
# status 1 when a limit is exceeded, 2 when the measurement failed.
# Usage: bench/counter-startup.sh <dodivaza> [dodivaza_bench_minimal] [runs, default 15]
set -euo pipefail
exe=$(readlink -f "$1")
minimal=$(readlink -f "${2:-$(dirname "$exe")/bench/dodivaza_bench_minimal}")
watch=$(dirname "$minimal")/dodivaza_framewatch
[ -x "$watch" ] || { echo "counter-startup: no frame watcher at $watch" >&2; exit 2; }
runs=${3:-15}
source_dir=$(readlink -f "$(dirname "$0")/..")
faketime_lib=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n1)
for program in Xvfb sox; do
  command -v "$program" >/dev/null || { echo "counter-startup: $program is missing" >&2; exit 2; }
done
[ -n "$faketime_lib" ] || { echo "counter-startup: libfaketime is missing" >&2; exit 2; }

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
write_hive() {
  { printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n'
    for line in "$@"; do printf '%s\r\n' "$line"; done; } > "$hive"
}

Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset 5>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

micros() { local s=${1%.*} f=${1#*.}; echo $((10#$s * 1000000 + 10#$f)); }
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# run <command...>: one start with the toolkit's painting and media messages on, each message
# stamped as it arrives. Sets frame_ms (start to the first frame), voice_ms (first frame to the
# first voice playing, empty when none played) and peak_kb (peak memory).
mkfifo "$work/messages"
run() {
  while IFS= read -r line; do echo "$EPOCHREALTIME $line"; done < "$work/messages" > "$work/stamped" &
  local stamper=$! started=$EPOCHREALTIME
  QT_LOGGING_RULES="qt.widgets.painting=true;qt.multimedia.player=true" "$@" \
    >/dev/null 2>"$work/messages" &
  local app=$! key value rest
  sleep 0.5 # the window is up by now; its peak memory is reached while it shows
  peak_kb=0
  while kill -0 $app 2>/dev/null; do
    while read -r key value rest; do
      [ "$key" = VmHWM: ] && peak_kb=$value
    done < "/proc/$app/status" 2>/dev/null || true
    sleep 0.1
  done
  wait $app || true
  wait $stamper
  local frame playing
  frame=$(awk '/Flushing QRegion/ {print $1; exit}' "$work/stamped")
  [ -n "$frame" ] || { echo "counter-startup: no frame from $1" >&2; exit 2; }
  frame_ms=$(( ($(micros "$frame") - $(micros "$started")) / 1000 ))
  playing=$(awk '/state changed message 3 4/ {print $1; exit}' "$work/stamped")
  voice_ms=
  [ -z "$playing" ] || voice_ms=$(( ($(micros "$playing") - $(micros "$frame")) / 1000 ))
}

# pixels <command...>: one start of the greeting watched from outside. Sets pixels_ms, from the
# process start to the first frame on the screen with the greeting's pixels in the whole window.
pixels() {
  "$watch" 'すずらん起動カウンター' 5000 20000 > "$work/frames" &
  local watcher=$! started drawn
  for _ in $(seq 200); do grep -q ready "$work/frames" && break; sleep 0.02; done
  started=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || true
  wait $watcher || { echo "counter-startup: the greeting never showed" >&2; exit 2; }
  drawn=$(awk '$1 == "drawn" {print $2}' "$work/frames")
  [ -n "$drawn" ] || { echo "counter-startup: the greeting was never drawn" >&2; exit 2; }
  pixels_ms=$((drawn - $(micros "$started") / 1000))
}

cd "$work/run"
write_hive '"closetimer"=dword:00000001'
: > "$work/pixels_off"
: > "$work/pixels_on"
echo "start-up and memory, voices off: $runs runs of each program in turn"
: > "$work/ours"
: > "$work/minimal"
: > "$work/label"
for _ in $(seq "$runs"); do
  run "$exe" /C
  echo "$frame_ms $peak_kb" >> "$work/ours"
  run "$minimal"
  echo "$frame_ms $peak_kb" >> "$work/minimal"
  run "$minimal" --label
  echo "$frame_ms $peak_kb" >> "$work/label"
done
column() { cut -d' ' -f"$2" "$work/$1" | median; }

# Voices: every voice file the tables name, a short tone each, and a greeting with a voice at
# noon (the clock is set by libfaketime; the timers run on the real monotonic clock).
echo "first voice: $runs runs with voice files installed"
mkdir -p "$work/voices"
sox -q -n -r 22050 -c 1 -b 16 "$work/tone.wav" synth 0.3 sine 440
# The tables' source writes each entry with doubled backslashes ("\\NOON\\YUK00101.wav").
grep -ohE '\\\\[A-Z]+\\\\[A-Z0-9]{8}\.wav' "$source_dir"/content/*.cpp | sort -u | while read -r entry; do
  file="$work/voices$(sed 's|\\\\|/|g' <<<"$entry")"
  mkdir -p "$(dirname "$file")"
  ln -f "$work/tone.wav" "$file"
done
write_hive '"closetimer"=dword:00000001' '"waveplay"=dword:00000001' "\"wavedir\"=\"$work/voices\""
: > "$work/voice"
for _ in $(seq "$runs"); do
  run env LD_PRELOAD="$faketime_lib" FAKETIME="2026-12-16 12:00:00" FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 \
    FAKETIME_DONT_RESET=1 "$exe" /C
  [ -n "$voice_ms" ] || { echo "counter-startup: no voice played" >&2; exit 2; }
  echo "$voice_ms" >> "$work/voice"
done

# The greeting's pixels, voices off (a hive of its own) and on, taken in turn at noon.
echo "greeting on the screen: $runs runs voices off and on in turn"
mkdir -p "$work/silent/Vanto"
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n"closetimer"=dword:00000001\r\n' \
  > "$work/silent/Vanto/HKCU.reg"
noon() {
  env LD_PRELOAD="$faketime_lib" FAKETIME="2026-12-16 12:00:00" FAKETIME_DONT_FAKE_MONOTONIC=1 \
    NO_FAKE_STAT=1 FAKETIME_DONT_RESET=1 "$@"
}
for _ in $(seq "$runs"); do
  pixels noon env XDG_CONFIG_HOME="$work/silent" "$exe" /C
  echo "$pixels_ms" >> "$work/pixels_off"
  pixels noon "$exe" /C
  echo "$pixels_ms" >> "$work/pixels_on"
done

verdict=0
check() { # <name> <value> <limit> <unit>
  local state=ok
  awk -v v="$2" -v l="$3" 'BEGIN {exit !(v <= l)}' || { state=EXCEEDED; verdict=1; }
  printf '  %-46s %8s %-2s (limit %s) %s\n' "$1" "$2" "${4:-}" "$3" "$state"
}
show() { printf '  %-46s %8s %s\n' "$1" "$2" "$3"; }
echo "medians of $runs runs:"
show "minimal program: start to first frame" "$(column minimal 1)" ms
show "minimal program with one label (reference)" "$(column label 1)" ms
show "greeting window: start to first frame" "$(column ours 1)" ms
check "start-up, greeting / minimal" \
  "$(awk -v a="$(column ours 1)" -v b="$(column minimal 1)" 'BEGIN {printf "%.2f", a / b}')" 1.25
show "minimal program: peak memory" "$(column minimal 2)" kB
show "minimal program with one label (reference)" "$(column label 2)" kB
show "greeting window: peak memory" "$(column ours 2)" kB
check "memory, greeting / minimal" \
  "$(awk -v a="$(column ours 2)" -v b="$(column minimal 2)" 'BEGIN {printf "%.2f", a / b}')" 1.3
check "first voice after the first frame" "$(median < "$work/voice")" 150 ms
show "greeting on the screen, voices off" "$(median < "$work/pixels_off")" ms
show "greeting on the screen, voices on" "$(median < "$work/pixels_on")" ms
exit $verdict
