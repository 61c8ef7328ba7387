# Shared helpers of the end-to-end scripts: a private X server, a private HOME and a faked clock.
# Source it; it sets EXE (the program, $1 of the script) and WORK (a temporary folder).
set -euo pipefail
EXE=$(readlink -f "$1")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/dodivaza-e2e-XXXXXX")
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
# The all-users autostart folder is the first of XDG_CONFIG_DIRS: keep it inside the test too
# (a test run as root may write to /etc/xdg/autostart otherwise).
export XDG_CONFIG_DIRS="$WORK/xdg"
export XDG_RUNTIME_DIR="$WORK/runtime" TZ=Asia/Tokyo LANG=C.UTF-8
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Vanto" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
HIVE="$XDG_CONFIG_HOME/Vanto/HKCU.reg"
FAKETIME_LIB=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n1)
XVFB_PID=
FAKETIME_KEEPER=
WM_PIDS=

cleanup() {
  stop_wm
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  if [ -n "$FAKETIME_KEEPER" ]; then
    kill "$FAKETIME_KEEPER" 2>/dev/null || true
    rm -f "/dev/shm/faketime_shm_$FAKETIME_KEEPER" "/dev/shm/sem.faketime_sem_$FAKETIME_KEEPER"
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# keep_faked_clock [command prefix...]: keeps the faked clock's shared state for the rest of the
# test, in a process started through the prefix (as another user, say), and exports
# FAKETIME_SHARED naming it. libfaketime keeps that state in shared memory named after the process
# that made it, which removes it when it ends; a process started with FAKETIME_SHARED naming it
# uses that one and makes none. Without the keeper, a program that gio launches could look for
# the state of a gio that has already ended, and fail to start.
keep_faked_clock() {
  "$@" env LD_PRELOAD="$FAKETIME_LIB" FAKETIME="2026-12-16 00:00:00" \
    FAKETIME_DONT_FAKE_MONOTONIC=1 sleep 600 &
  FAKETIME_KEEPER=$!
  for _ in $(seq 100); do [ -e "/dev/shm/faketime_shm_$FAKETIME_KEEPER" ] && break; sleep 0.05; done
  [ -e "/dev/shm/faketime_shm_$FAKETIME_KEEPER" ] || fail "no shared state of the faked clock"
  export FAKETIME_SHARED="/faketime_sem_$FAKETIME_KEEPER /faketime_shm_$FAKETIME_KEEPER"
}

# start_x: a virtual X server for this script; sets DISPLAY. It never resets: a server that
# resets when its last client leaves refuses the connections made meanwhile, and a program
# started just then would find no display.
start_x() {
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset 5>"$WORK/display" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 200); do [ -s "$WORK/display" ] && break; sleep 0.05; done
  [ -s "$WORK/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$WORK/display")"
}

# start_wm <openbox | xfwm4>: a window manager on this script's X server, running once it has
# announced itself on the root window (_NET_SUPPORTING_WM_CHECK, up to 200 tries). xfwm4 reads its
# settings over a session bus: it gets one of its own, which the program under test never sees.
start_wm() {
  local bus=
  stop_wm
  case $1 in
  openbox) openbox --sm-disable >/dev/null 2>&1 & WM_PIDS=$! ;;
  xfwm4)
    bus="unix:path=$WORK/wm-bus"
    rm -f "$WORK/wm-bus"
    dbus-daemon --session --nofork --nopidfile --address="$bus" >/dev/null 2>&1 &
    WM_PIDS=$!
    for _ in $(seq 200); do [ -S "$WORK/wm-bus" ] && break; sleep 0.05; done
    DBUS_SESSION_BUS_ADDRESS=$bus NO_AT_BRIDGE=1 SESSION_MANAGER= \
      xfwm4 --compositor=off --sm-client-disable >/dev/null 2>&1 &
    WM_PIDS="$! $WM_PIDS" ;;
  *) fail "no such window manager: $1" ;;
  esac
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  fail "$1 did not start"
}

# stop_wm: ends the window manager start_wm started, and waits until it has let go of the screen.
stop_wm() {
  local pid
  for pid in $WM_PIDS; do kill "$pid" 2>/dev/null || true; done
  for pid in $WM_PIDS; do wait "$pid" 2>/dev/null || true; done
  WM_PIDS=
  [ -n "${DISPLAY:-}" ] && xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null || true
}

# Waits in these scripts count tries, not seconds, so that a busy machine gets more time rather
# than a failure. The program's own timers make lower time bounds tight; a busy machine may
# delay any event by up to SLOW_MS more, so upper bounds allow that, and a program that has not
# ended after HANG_MS hangs. Tight timing figures belong to the benchmarks (bench/).
SLOW_MS=10000
HANG_MS=60000

# focus <window>: gives the window the keyboard focus and waits until the X server reports it
# there (up to 300 tries), so that the keys sent next reach it however busy the machine is.
focus() {
  for _ in $(seq 300); do
    xdotool windowfocus "$1" 2>/dev/null || true
    [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$1" ] && return 0
    sleep 0.05
  done
  fail "window $1 does not take the keyboard focus"
}

# steady_shot <png> <import arguments...>: a picture taken with import once the window has drawn:
# two pictures in a row the same and of more than one colour (up to 100 tries).
steady_shot() {
  local png=$1 previous="$WORK/steady-previous.png"; shift
  import "$@" "$previous"
  for _ in $(seq 100); do
    sleep 0.1
    import "$@" "$png"
    [ "$(compare -metric AE "$previous" "$png" null: 2>&1 || true)" = 0 ] &&
      [ "$(convert "$png" -format %k info:)" -gt 1 ] && return 0
    mv "$png" "$previous"
  done
  fail "the picture $png did not settle"
}

# greeting_of <window ids, one a line>: the greeting window (416 x 96) among windows of its title,
# or else the first: an error box can show before the greeting is first looked for, and share its
# title.
greeting_of() {
  local id
  for id in $1; do
    xdotool getwindowgeometry "$id" 2>/dev/null | grep -q 'Geometry: 416x96$' && { echo "$id"; return; }
  done
  head -n1 <<<"$1"
}

# rect_of <window>: its place and size on the screen, "x y width height"; blanks when it has
# gone.
rect_of() {
  { xwininfo -id "$1" 2>/dev/null || true; } | awk '/Absolute upper-left X/{x=$4}
    /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

# overlap <rect> <rect>: true when the two rectangles ("x y width height") share a pixel.
overlap() {
  local ax ay aw ah bx by bw bh
  read -r ax ay aw ah <<<"$1"
  read -r bx by bw bh <<<"$2"
  [ "$ax" -lt $((bx + bw)) ] && [ "$bx" -lt $((ax + aw)) ] &&
    [ "$ay" -lt $((by + bh)) ] && [ "$by" -lt $((ay + ah)) ]
}

# settled_window <title regex> [owner id]: waits up to 300 tries for a visible window of that
# title (other than the owner, for a message box that carries its owner's caption), focuses it
# and prints its id.
settled_window() {
  local id=
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -vx "${2:-}" | head -n1 || true)
    [ -n "$id" ] && break
    sleep 0.05
  done
  [ -n "$id" ] || fail "no window '$1'${2:+ over window $2}"
  focus "$id"
  echo "$id"
}

# write_hive <lines...>: the program's key with the given value lines ("name"=dword:... or "name"="text").
write_hive() {
  { printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n'
    for line in "$@"; do printf '%s\r\n' "$line"; done; } > "$HIVE"
}

# at "<YYYY-MM-DD hh:mm:ss>" <command...>: runs the command with the wall clock frozen at that
# local time (monotonic clocks stay real, so timers run). File times stay real: faked ones make
# fontconfig take its caches for stale, rescan every font and, as root, rewrite the system cache.
# With AddressSanitizer, a greeting (/C) keeps whole allocation stacks, through the toolkit's own
# frames, so that the leak suppressions that name a toolkit function (tests/lsan.supp) can match;
# its start is ruled by its timers, so the slower allocations cost it nothing.
at() {
  local when=$1; shift
  LD_PRELOAD="$FAKETIME_LIB" FAKETIME="$when" FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 \
    FAKETIME_DONT_RESET=1 ASAN_OPTIONS="$(asan_options "$@")" "$@"
}

# asan_options <command...>: the AddressSanitizer options "at" runs the command with.
asan_options() {
  local unwind=
  [[ " $* " == *" /C "* ]] && unwind=:fast_unwind_on_malloc=0
  echo "${ASAN_OPTIONS:-}:verify_asan_link_order=0$unwind"
}

# epoch "<YYYY-MM-DD hh:mm:ss>": seconds since 1970 of that local time.
epoch() { date -d "$1" +%s; }

# le32 <file> <offset>: the unsigned little-endian 32-bit number at offset.
le32() { od -An -tu4 -j "$2" -N4 --endian=little "$1" | tr -d ' '; }
