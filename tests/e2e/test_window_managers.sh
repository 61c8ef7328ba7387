#!/usr/bin/env bash
# The two windows under real window managers, openbox and xfwm4, as users run them. With a
# terminal of the test's own holding the keyboard focus, letters are typed before, while and
# after the greeting appears (it shows after its one-second delay): every one reaches the
# terminal, and the window manager never makes the greeting the active window. While it shows,
# the greeting carries _NET_WM_STATE_SKIP_TASKBAR, _NET_WM_STATE_SKIP_PAGER and
# _NET_WM_STATE_ABOVE; its frame (the client's place and _NET_FRAME_EXTENTS) is centred on the
# screen within a pixel; its title-bar request (_MOTIF_WM_HINTS) names the close box alone (no
# window menu, no minimise or maximise). The settings window asks for its window menu and close
# box, no minimise or maximise. Neither window manager grants maximising either window
# (_NET_WM_ALLOWED_ACTIONS), and xfwm4 grants no minimising. openbox keeps its minimise button on
# every window, whatever the window asks (it does not let these hints remove buttons), so that is
# not asked of it. With SHOTS_OUT set to a folder, a picture of the screen under each window
# manager is written there.
source "$(dirname "$0")/lib.sh"
start_x
mkdir -p "$WORK/run"
cd "$WORK/run"
title='^すずらん起動カウンター$'
write_hive '"closetimer"=dword:00000001'
at "2026-12-15 08:00:00" "$EXE" /C >/dev/null 2>&1 || fail "the first launch failed"
write_hive '"closetimer"=dword:00000003' '"delaytimer"=dword:00000001'

# atoms <window> <property>: the property's atoms, one a line.
atoms() { xprop -id "$1" "$2" | sed -n 's/^[^=]*= //p' | tr ',' '\n' | tr -d ' '; }
# cardinals <window> <property>: the property's numbers, separated by spaces.
cardinals() { xprop -id "$1" "$2" | sed -n 's/^[^=]*= //p' | tr -d ','; }
active() { xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*' | head -n1; }
# motif <window>: "<functions> <decorations>" of _MOTIF_WM_HINTS, in decimal.
motif() {
  local flags functions decorations rest
  read -r flags functions decorations rest <<<"$(xprop -id "$1" _MOTIF_WM_HINTS |
    sed -n 's/^[^=]*= //p' | tr -d ',')"
  echo "$((functions)) $((decorations))"
}
# shown <title regex> [more xdotool options]: the id of the visible window of that title, waited
# for up to 300 tries.
shown() {
  local id=
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}

for wm in openbox xfwm4; do
  start_wm $wm
  keys="$WORK/keys-$wm"
  : > "$keys"
  xterm -name dodivaza-keys -geometry 30x4+0+0 -e sh -c "stty raw -echo; exec cat > '$keys'" \
    >/dev/null 2>&1 &
  term=$!
  for _ in $(seq 300); do
    term_id=$(xdotool search --onlyvisible --classname dodivaza-keys 2>/dev/null | head -n1 || true)
    [ -n "$term_id" ] && break
    sleep 0.05
  done
  [ -n "$term_id" ] || fail "$wm: the terminal did not show"
  for _ in $(seq 300); do
    xdotool windowactivate "$term_id" 2>/dev/null || true
    [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$term_id" ] && break
    sleep 0.05
  done
  [ "$(xdotool getwindowfocus)" = "$term_id" ] || fail "$wm: the terminal has no focus"

  at "2026-12-16 12:00:00" "$EXE" /C >/dev/null 2>&1 &
  app=$!
  typed=0 win= after=0
  # Letters until 20 have been typed with the greeting on the screen (at most 400).
  while [ $after -lt 20 ] && [ $typed -lt 400 ]; do
    xdotool type --delay 0 a
    typed=$((typed + 1))
    if [ -z "$win" ]; then
      win=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n1 || true)
    else
      after=$((after + 1))
    fi
    sleep 0.03
  done
  [ -n "$win" ] || fail "$wm: the greeting did not show"
  for _ in $(seq 100); do [ "$(stat -c %s "$keys")" -ge $typed ] && break; sleep 0.05; done
  got=$(stat -c %s "$keys")
  [ "$got" = $typed ] || fail "$wm: $got of $typed letters reached the terminal"
  [ "$(printf '%d' "$(active)")" != "$win" ] || fail "$wm: the greeting became the active window"

  states=$(atoms "$win" _NET_WM_STATE)
  for state in _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER _NET_WM_STATE_ABOVE; do
    grep -qx $state <<<"$states" || fail "$wm: the greeting lacks $state ($states)"
  done
  read -r left right top bottom <<<"$(cardinals "$win" _NET_FRAME_EXTENTS)"
  [ -n "$bottom" ] || fail "$wm: no _NET_FRAME_EXTENTS on the greeting"
  x=$(xwininfo -id "$win" | awk '/Absolute upper-left X/ {print $NF}')
  y=$(xwininfo -id "$win" | awk '/Absolute upper-left Y/ {print $NF}')
  # Twice the frame's centre against the screen's size (1024 x 768), within a pixel.
  cx=$((2 * (x - left) + left + 416 + right)) cy=$((2 * (y - top) + top + 96 + bottom))
  [ $((cx - 1024)) -ge -2 ] && [ $((cx - 1024)) -le 2 ] && [ $((cy - 768)) -ge -2 ] &&
    [ $((cy - 768)) -le 2 ] ||
    fail "$wm: the greeting's frame is centred at ($((cx / 2)), $((cy / 2))), not (512, 384)"
  read -r functions decorations <<<"$(motif "$win")"
  # MWM: functions minimise 8, maximise 16, close 32; decorations menu 16, minimise 32, maximise 64.
  [ $((functions & 32)) != 0 ] && [ $((functions & 24)) = 0 ] && [ $((decorations & 112)) = 0 ] ||
    fail "$wm: the greeting asks for more than its close box ($(motif "$win"))"
  allowed=$(atoms "$win" _NET_WM_ALLOWED_ACTIONS)
  grep -q MAXIMIZE <<<"$allowed" && fail "$wm lets the greeting be maximised"
  [ $wm = xfwm4 ] && grep -q MINIMIZE <<<"$allowed" && fail "$wm lets the greeting be minimised"
  # X11 task bars tie a window to its menu entry by its class (the entry's StartupWMClass).
  xprop -id "$win" WM_CLASS | grep -q '"dodivaza", "dodivaza"$' || fail "$wm: the greeting's class"
  [ -n "${SHOTS_OUT:-}" ] && import -window root "$SHOTS_OUT/greeting-$wm.png"
  wait $app || true

  "$EXE" >/dev/null 2>&1 &
  settings=$!
  main=$(shown '^すずらん起動カウンターの設定$') || fail "$wm: the settings window did not show"
  for _ in $(seq 100); do xprop -id "$main" _NET_WM_ALLOWED_ACTIONS | grep -q = && break; sleep 0.05; done
  read -r functions decorations <<<"$(motif "$main")"
  [ $((functions & 32)) != 0 ] && [ $((functions & 24)) = 0 ] && [ $((decorations & 96)) = 0 ] &&
    [ $((decorations & 16)) != 0 ] ||
    fail "$wm: the settings window asks for other buttons than its menu and close box ($(motif "$main"))"
  allowed=$(atoms "$main" _NET_WM_ALLOWED_ACTIONS)
  grep -q MAXIMIZE <<<"$allowed" && fail "$wm lets the settings window be maximised"
  [ $wm = xfwm4 ] && grep -q MINIMIZE <<<"$allowed" && fail "$wm lets the settings window be minimised"
  [ -n "${SHOTS_OUT:-}" ] && import -window root "$SHOTS_OUT/settings-$wm.png"
  kill $settings 2>/dev/null || true
  wait $settings 2>/dev/null || true
  kill $term 2>/dev/null || true
  wait $term 2>/dev/null || true
done
echo PASS
