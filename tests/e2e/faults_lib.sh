# Helpers of the fault scripts (test_faults*.sh), on top of lib.sh: one counter start watched
# from outside, the settings window opened and closed, and commands run as an unprivileged user.
COUNTER_TITLE='^すずらん起動カウンター$'
SETTINGS_TITLE='^すずらん起動カウンターの設定$'
COUNTER_EXE=${COUNTER_EXE:-$EXE}

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# stop <pid>: ends a background job started here and the program it runs.
stop() { pkill -P "$1" 2>/dev/null || true; kill "$1" 2>/dev/null || true; }
windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }

# shot <window> <png>: a picture of the window's client area, once it has drawn.
shot() {
  local g
  g=$(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print w"x"h"+"x"+"y}')
  steady_shot "$2" -window root -crop "$g" +repage
}

# greet <launcher> "<YYYY-MM-DD hh:mm:ss>" [png]: one counter start at that local time, in the
# current folder, through the launcher ("at", "at_user" or any command that takes the time and
# the command line). Fails unless the greeting window shows, no second window of that title (an
# error box) appears, and the program ends by itself with exit code 0 within HANG_MS. Sets
# SHOWN_AFTER_MS and SHOWN_FOR_MS, the longest that the delay and the display time can have
# been: a busy machine sees the window late, so what it sees is no sound lower bound. With png,
# takes a picture of the window once it has drawn.
greet() {
  local launcher=$1 when=$2 png=${3:-} started app shown= gone= ids count polled unseen
  started=$(now_ms)
  unseen=$started
  "$launcher" "$when" "$COUNTER_EXE" /C 2>>"$WORK/stderr.txt" &
  app=$!
  while kill -0 $app 2>/dev/null; do
    polled=$(now_ms)
    ids=$(windows "$COUNTER_TITLE")
    count=$(printf '%s' "$ids" | grep -c . || true)
    [ "$count" -le 1 ] || { stop $app; fail "$when: a second window (an error box) appeared"; }
    [ -n "$shown" ] || [ "$count" = 1 ] || unseen=$polled
    if [ -z "$shown" ] && [ "$count" = 1 ]; then
      shown=$(now_ms)
      if [ -n "$png" ]; then
        shot "$ids" "$png"
        windows "$COUNTER_TITLE" | grep -qx "$ids" || fail "$when: closed before it was pictured"
      fi
    elif [ -n "$shown" ] && [ -z "$gone" ] && [ "$count" = 0 ]; then
      gone=$(now_ms)
    fi
    [ $(($(now_ms) - started)) -lt "$HANG_MS" ] ||
      { stop $app; fail "$when: still running after $HANG_MS ms"; }
    sleep 0.05
  done
  wait $app || fail "$when: exit code $?"
  [ -n "$shown" ] || fail "$when: the window never showed; $(tail -n3 "$WORK/stderr.txt" 2>/dev/null)"
  gone=${gone:-$(now_ms)}
  SHOWN_AFTER_MS=$((shown - started))
  SHOWN_FOR_MS=$((gone - unseen))
}

# open_settings <launcher> "<YYYY-MM-DD hh:mm:ss>": starts settings mode and waits for the
# settings window; sets APP (the process) and WIN (the window, focused).
open_settings() {
  "$1" "$2" "$COUNTER_EXE" 2>>"$WORK/stderr.txt" &
  APP=$!
  wait_window "$SETTINGS_TITLE"
}

# wait_window <title regex>: waits up to 300 tries for a visible window of that title while APP
# runs; sets WIN to it, focused.
wait_window() {
  WIN=
  for _ in $(seq 300); do
    WIN=$(windows "$1" | tail -n1)
    [ -n "$WIN" ] && break
    kill -0 "$APP" 2>/dev/null ||
      fail "the program ended without a window '$1'; $(tail -n3 "$WORK/stderr.txt" 2>/dev/null)"
    sleep 0.05
  done
  [ -n "$WIN" ] || fail "no window '$1'"
  focus "$WIN"
}

# press <key> <title regex>: the key into the newest visible window of that title, and waits
# until that window is gone.
press() {
  wait_window "$2"
  local win=$WIN
  xdotool key "$1"
  for _ in $(seq 600); do
    windows "$2" | grep -qx "$win" || return 0
    sleep 0.05
  done
  fail "window '$2' still open after $1"
}

# ended: APP ends within 30 s with exit code 0.
ended() {
  for _ in $(seq 600); do
    kill -0 "$APP" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$APP" 2>/dev/null && { stop "$APP"; fail "the program did not end"; }
  wait "$APP" || fail "exit code $?"
}

# history: the record's first five fields as signed numbers (firstTime count lastTime dayCount
# dayMax) of the file, by default RUNTALLY in the current folder.
history() { od -An -td4 -N20 --endian=little "${1:-RUNTALLY}" | xargs; }

# unprivileged_user: makes as_user and at_user run commands as "nobody" with a HOME of its own
# ($UHOME, with the XDG folders under it); exits 77 (skipped) when that is not possible.
unprivileged_user() {
  [ "$(id -u)" = 0 ] || { echo "SKIP: switching to an unprivileged user needs root"; exit 77; }
  as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
  as_user true 2>/dev/null || { echo "SKIP: cannot run as nobody"; exit 77; }
  chmod 755 "$WORK"
  UHOME="$WORK/nobody"
  mkdir -p "$UHOME/.config/Vanto" "$UHOME/.local/share" "$UHOME/runtime"
  chmod 700 "$UHOME/runtime"
  chown -R 65534:65534 "$UHOME"
}

# at_user "<YYYY-MM-DD hh:mm:ss>" <command...>: as "at", as the unprivileged user in its HOME; the
# faked clock is loaded only after the switch, so that its shared state belongs to the user.
at_user() {
  local when=$1; shift
  as_user env HOME="$UHOME" XDG_CONFIG_HOME="$UHOME/.config" XDG_DATA_HOME="$UHOME/.local/share" \
    XDG_RUNTIME_DIR="$UHOME/runtime" LD_PRELOAD="$FAKETIME_LIB" FAKETIME="$when" \
    FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 FAKETIME_DONT_RESET=1 \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" "$@"
}
