#!/usr/bin/env bash
# Pictures of the windows for the README, each cropped to its window: counter.png (the
# greeting, voices off), settings.png (with the statistics of a few weeks of launches),
# profile.png (the profile viewer opened from the 機能 menu), and history.png and album.png (the
# history view and the greeting album over a launch journal filled with a year of launches by
# dodivaza_journalfill, built beside the program). The program runs in a virtual X server with
# the clock set by libfaketime, in a temporary home and program folder.
# Usage: tools/screenshots.sh <dodivaza> [output folder, default docs]
# QT_SCALE_FACTOR, when set, is passed on (the screen grows with it): pictures of a
# high-density screen.
set -euo pipefail
exe=$(readlink -f "$1")
out=$(mkdir -p "${2:-docs}" && readlink -f "${2:-docs}")
scale=${QT_SCALE_FACTOR:-1}
work=$(mktemp -d "${TMPDIR:-/tmp}/dodivaza-shots-XXXXXX")
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
export XDG_DATA_HOME="$work/home/.local/share"
export XDG_CONFIG_DIRS="$work/xdg" XDG_RUNTIME_DIR="$work/runtime" TZ=Asia/Tokyo LANG=C.UTF-8
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir -p "$XDG_CONFIG_HOME/Vanto" "$XDG_RUNTIME_DIR" "$work/prog"
chmod 700 "$XDG_RUNTIME_DIR"
faketime_lib=$(ls /usr/lib/*/faketime/libfaketime.so.1 | head -n1)

size=$(awk -v s="$scale" 'BEGIN { printf "%dx%d", 1024 * (s < 1 ? 1 : s), 768 * (s < 1 ? 1 : s) }')
Xvfb -displayfd 5 -screen 0 "${size}x24" -nolisten tcp -noreset 5>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

# The settings: character 0 speaks, character 4 keeps her company; the greeting stays up for 9 s.
{ printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n'
  printf '"right"=dword:00000000\r\n"left"=dword:00000004\r\n"closetimer"=dword:00000009\r\n'
  printf '"delaytimer"=dword:00000000\r\n"waveplay"=dword:00000000\r\n'
  printf '"name1"="山田"\r\n"name2"="太郎"\r\n'; } > "$XDG_CONFIG_HOME/Vanto/HKCU.reg"

# The picture's moment is dinner time, when the speaker greets in her work clothes. The history
# holds 41 launches since the first of December, the latest this morning: firstTime,
# count (launches + 1), lastTime, launches on lastTime's day, most launches on one day, each a
# little-endian 32-bit number, then zeros to 64 bytes.
now="2026-12-16 19:30:22"
le32() { printf '%08x' "$1" | sed 's/\(..\)\(..\)\(..\)\(..\)/\4\3\2\1/' | xxd -r -p; }
{ le32 "$(date -d '2026-12-01 07:58:00' +%s)"; le32 42
  le32 "$(date -d '2026-12-16 07:58:00' +%s)"; le32 1; le32 5
  head -c 44 /dev/zero; } > "$work/prog/RUNTALLY"

# A year of launches in the journal beside the history, ending this morning.
"$(dirname "$exe")/tools/journalfill/dodivaza_journalfill" "$work/prog/launch-journal.sqlite3" \
  900 365 2026-12-16 32400

# run <mode...>: the program at the picture's moment (file times stay real, so that fontconfig
# keeps its caches), in the program folder, in the background (its process is $app). Built with
# AddressSanitizer, its allocations keep whole call stacks: the toolkit's accessibility bridge
# sometimes leaves its session-bus thread unjoined at exit, and tests/lsan.supp can only tell that
# leak by the bridge in its stack.
run() {
  (cd "$work/prog" && LD_PRELOAD="$faketime_lib" FAKETIME="$now" FAKETIME_DONT_FAKE_MONOTONIC=1 \
    NO_FAKE_STAT=1 FAKETIME_DONT_RESET=1 QT_SCALE_FACTOR="$scale" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:fast_unwind_on_malloc=0" "$exe" "$@" 2>/dev/null) &
  app=$!
}
# window <title regex>: the id of the visible window, once it has settled (30 s at most, and
# not after the program has ended).
window() {
  local id=
  for _ in $(seq 600); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && break
    kill -0 "$app" 2>/dev/null || { echo "the program ended before showing '$1'" >&2; exit 1; }
    sleep 0.05
  done
  [ -n "$id" ] || { echo "no window '$1' after 30 s" >&2; exit 1; }
  sleep 1
  echo "$id"
}
# shot <window> <file>: the window alone.
shot() {
  timeout 20 import -window "$1" "$work/shot.png"
  convert "$work/shot.png" -strip "$2"
  echo "$2 ($(identify -format '%wx%h' "$2"))"
}

run /C
shot "$(window '^すずらん起動カウンター$')" "$out/counter.png"
wait "$app"

run
main=$(window '^すずらん起動カウンターの設定$')
shot "$main" "$out/settings.png"
xdotool windowfocus "$main" key alt+f d
girl=$(window '^女の子情報$')
shot "$girl" "$out/profile.png"
xdotool windowfocus "$girl" key Escape
sleep 0.5
xdotool windowfocus "$main" key alt+f k
history=$(window '^起動の記録$')
shot "$history" "$out/history.png"
xdotool windowfocus "$history" key Escape
sleep 0.5
xdotool windowfocus "$main" key alt+f m
album=$(window '^あいさつアルバム$')
xdotool windowfocus "$album" key Down Down Down
sleep 0.5
shot "$album" "$out/album.png"
xdotool windowfocus "$album" key Escape
sleep 0.5
xdotool windowfocus "$main" key Escape
wait "$app"
