# Shared set-up of the start-up benchmarks; source it. Gives a private HOME and runtime folder,
# a temporary folder BENCH_WORK (removed on exit, with the X server) and these helpers:
#   bench_need <program...>       exit 2 unless each is on PATH
#   bench_start_x                 a private virtual X server (1024 x 768, 24 bits); sets DISPLAY
#   bench_hive <file> <line...>   a settings hive with the program's key and these value lines
#   bench_large_hive <file> <line...>  a 16 MiB hive of 600,000 values in 6,000 other keys, then
#                                 the program's key, last, with these value lines
#   bench_voices <folder>         a short tone for every voice file the tables name, under folder
#   bench_seed <exe> <folder>     a program folder whose history holds one launch a day earlier
#   NOON                          array: a command prefix that runs a program with the wall clock
#                                 fixed at 2026-12-16 12:00:00 (monotonic clocks stay real)
#   median                        the median of the numbers on standard input, one a line
#   micros <seconds.micros>       that time (as the shell's EPOCHREALTIME) in microseconds
#   bench_show <name> <value> [unit]
#   bench_check <name> <value> <limit> [unit]   prints ok or EXCEEDED; EXCEEDED sets BENCH_VERDICT=1
set -euo pipefail
BENCH_SOURCE=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BENCH_WORK=$(mktemp -d "${TMPDIR:-/tmp}/dodivaza-bench-XXXXXX")
BENCH_VERDICT=0
bench_xvfb=
bench_cleanup() {
  [ -n "$bench_xvfb" ] && kill "$bench_xvfb" 2>/dev/null || true
  rm -rf "$BENCH_WORK"
}
trap bench_cleanup EXIT
export HOME="$BENCH_WORK/home" XDG_CONFIG_HOME="$BENCH_WORK/home/.config"
export XDG_DATA_HOME="$BENCH_WORK/home/.local/share" XDG_CONFIG_DIRS="$BENCH_WORK/xdg"
export XDG_RUNTIME_DIR="$BENCH_WORK/runtime" LANG=C.UTF-8 TZ=Asia/Tokyo
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_LOGGING_RULES QT_IM_MODULE
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Vanto" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
FAKETIME_LIB=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n1 || true)
# File times stay real: faked ones make fontconfig take its caches for stale and rescan every font.
NOON=(env LD_PRELOAD="$FAKETIME_LIB" FAKETIME="2026-12-16 12:00:00" FAKETIME_DONT_FAKE_MONOTONIC=1
  NO_FAKE_STAT=1 FAKETIME_DONT_RESET=1)

bench_need() {
  local program
  for program in "$@"; do
    command -v "$program" >/dev/null || { echo "bench: $program is missing" >&2; exit 2; }
  done
  [ -n "$FAKETIME_LIB" ] || { echo "bench: libfaketime is missing" >&2; exit 2; }
}

bench_start_x() {
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset 5>"$BENCH_WORK/display" 2>/dev/null &
  bench_xvfb=$!
  for _ in $(seq 200); do [ -s "$BENCH_WORK/display" ] && break; sleep 0.05; done
  [ -s "$BENCH_WORK/display" ] || { echo "bench: Xvfb did not start" >&2; exit 2; }
  export DISPLAY=":$(cat "$BENCH_WORK/display")"
}

bench_hive() {
  local file=$1 line; shift
  mkdir -p "$(dirname "$file")"
  { printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n'
    for line in "$@"; do printf '%s\r\n' "$line"; done; } > "$file"
}

bench_large_hive() {
  local file=$1 line; shift
  mkdir -p "$(dirname "$file")"
  # Strings and numbers in turn, each line about 28 bytes.
  { awk 'BEGIN {
      printf "Windows Registry Editor Version 5.00\r\n"
      for (k = 0; k < 6000; k++) {
        printf "\r\n[HKEY_CURRENT_USER\\Software\\Bench\\Key%05d]\r\n", k
        for (v = 0; v < 100; v++)
          if (v % 2) printf "\"v%02d\"=dword:%08x\r\n", v, k * 100 + v
          else printf "\"s%02d\"=\"text of value %06d..\"\r\n", v, k * 100 + v
      }
    }'
    printf '\r\n[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n'
    for line in "$@"; do printf '%s\r\n' "$line"; done; } > "$file"
}

bench_voices() {
  local folder=$1 entry file
  mkdir -p "$folder"
  sox -q -n -r 22050 -c 1 -b 16 "$folder/tone.wav" synth 0.3 sine 440
  # The tables' source writes each entry with doubled backslashes ("\\NOON\\YUK00101.wav").
  grep -ohE '\\\\[A-Z]+\\\\[A-Z0-9]{8}\.wav' "$BENCH_SOURCE"/content/*.cpp | sort -u |
    while read -r entry; do
      file="$folder$(sed 's|\\\\|/|g' <<<"$entry")"
      mkdir -p "$(dirname "$file")"
      ln -f "$folder/tone.wav" "$file"
    done
}

bench_seed() {
  local exe=$1 folder=$2
  mkdir -p "$folder"
  bench_hive "$BENCH_WORK/seed-config/Vanto/HKCU.reg" '"closetimer"=dword:00000001'
  (cd "$folder" && env LD_PRELOAD="$FAKETIME_LIB" FAKETIME="2026-12-15 08:00:00" \
    FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 FAKETIME_DONT_RESET=1 \
    XDG_CONFIG_HOME="$BENCH_WORK/seed-config" "$exe" /C >/dev/null 2>&1)
}

micros() { local s=${1%.*} f=${1#*.}; echo $((10#$s * 1000000 + 10#$f)); }

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

bench_show() { printf '  %-58s %10s %s\n' "$1" "$2" "${3:-}"; }

bench_check() {
  local state=ok
  awk -v v="$2" -v l="$3" 'BEGIN {exit !(v <= l)}' || { state=EXCEEDED; BENCH_VERDICT=1; }
  printf '  %-58s %10s %-3s (limit %s) %s\n' "$1" "$2" "${4:-}" "$3" "$state"
}
