#!/usr/bin/env bash
# The settings window driven as a user would, under a virtual X server:
#  1. opened over a prepared hive and cancelled with Esc: the key holds exactly the corrected
#     written-back values and the published paths, right and left untouched;
#  2. a first save with names typed: the Startup question, answered Yes, leaves an autostart
#     entry that starts the program in counter mode, and the settings are in the hive;
#  3. with an all-users entry and the user's own switched off as the desktop's autostart settings
#     switch it off (Hidden=true added): ｽﾀｰﾄｱｯﾌﾟ登録 registers anew, and unticking it then
#     switches the user's entry off again rather than uncovering the all-users one (dex's dry
#     run, and systemd's autostart generator where it is installed, tell what a login starts).
# With DODIVAZA_SHOTS set to a folder, pictures of the window are saved there.
source "$(dirname "$0")/lib.sh"
export XDG_CONFIG_DIRS="$WORK/etc-xdg" # no all-users autostart folder of the machine is used
start_x
prog="$WORK/prog"
mkdir -p "$prog" "$WORK/run"
cp "$EXE" "$prog/dodivaza"
cd "$WORK/run"
title='^すずらん起動カウンターの設定$'

# window_ids: the visible windows titled like the settings window, oldest first.
window_ids() { xdotool search --onlyvisible --name "$title" 2>/dev/null || true; }

# wait_window <count>: waits until that many such windows are visible; prints the newest.
wait_window() {
  local ids=
  for _ in $(seq 300); do
    ids=$(window_ids)
    [ "$(printf '%s\n' "$ids" | grep -c .)" -ge "$1" ] && { printf '%s\n' "$ids" | tail -n1; return; }
    kill -0 "$app" 2>/dev/null || fail "the program ended early"
    sleep 0.05
  done
  fail "no window"
}

shot() {
  [ -n "${DODIVAZA_SHOTS:-}" ] || return 0
  local g
  g=$(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print w"x"h"+"x"+"y}')
  steady_shot "$DODIVAZA_SHOTS/$2" -window root -crop "$g"
}

# value <name>: the value line of the program's key ("name"=...), without the line end.
value() {
  awk -v key='[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]' -v name="\"$1\"=" '
    { sub(/\r$/, "") } /^\[/ { inkey = ($0 == key) }
    inkey && index($0, name) == 1 { print substr($0, length(name) + 1) }' "$HIVE"
}

expect() {
  local got
  got=$(value "$1")
  [ "$got" = "$2" ] || fail "$1: expected [$2], found [$got]"
}

# 1. Open and cancel.
write_hive '"right"=dword:00000003' '"left"=dword:0000000c' '"closetimer"=dword:00000000' \
  '"delaytimer"=dword:00000007' '"waveplay"=dword:00000000' '"replace"=dword:00000001' \
  '"name1"="ながいみょうじです"' '"instdir"="/srv/game"' '"usewave"="1011"'
printf '\r\n[HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\SystemStart\\.Current]\r\n@="start.wav"\r\n' >> "$HIVE"
at "2026-12-16 09:30:00" "$prog/dodivaza" &
app=$!
win=$(wait_window 1)
focus "$win"
shot "$win" settings-window.png
# The profile viewer from the menu, closed with Esc.
xdotool key alt+f d
viewer=
for _ in $(seq 200); do
  viewer=$(xdotool search --onlyvisible --name '^女の子情報$' 2>/dev/null | head -n1 || true)
  [ -n "$viewer" ] && break
  sleep 0.05
done
[ -n "$viewer" ] || fail "the profile viewer did not open"
focus "$viewer"
shot "$viewer" profile-viewer.png
xdotool key Escape
for _ in $(seq 200); do
  xdotool search --onlyvisible --name '^女の子情報$' >/dev/null 2>&1 || break
  sleep 0.05
done
focus "$win"
xdotool key Escape
wait $app || fail "exit code $? after Cancel"
expect right 'dword:00000003'
expect left 'dword:0000000c'
expect closetimer 'dword:00000005'
expect delaytimer 'dword:00000007'
expect waveplay 'dword:00000000'
expect replace 'dword:00000001'
expect random 'dword:00000000'
expect name1 '"ながいみょうじです"'
expect name2 '"太郎"'
expect wavedir '"/srv/game/WAVE"'
expect usewave '"1011"'
expect runtallyexec "\"$prog/dodivaza\""
expect runtallyfile "\"$prog/RUNTALLY\""
[ -z "$(value systemstart)$(value systemexit)" ] || fail "the saved sounds are written by OK only"
[ ! -e "$XDG_CONFIG_HOME/autostart" ] || fail "Cancel registered the program"

# 2. A first save with names typed.
write_hive
at "2026-12-16 09:31:00" "$prog/dodivaza" &
app=$!
win=$(wait_window 1)
focus "$win"
xdotool key alt+a ctrl+a && xdotool type --delay 20 'Sato'
xdotool key alt+m ctrl+a && xdotool type --delay 20 'Hanako'
xdotool key Return
box=$(wait_window 2)
[ "$box" != "$win" ] || fail "no Startup question"
shot "$box" startup-question.png
focus "$box"
xdotool key Return
wait $app || fail "exit code $? after OK"
expect right 'dword:00000000'
expect left 'dword:00000001'
expect name1 '"Sato"'
expect name2 '"Hanako"'
entry="$XDG_CONFIG_HOME/autostart/すずらん起動カウンター.desktop"
[ -f "$entry" ] || fail "no autostart entry after Yes"
grep -q "^Path=$prog/*\$" "$entry" || fail "the entry does not start in the program folder"
if command -v gio >/dev/null; then
  keep_faked_clock
  (cd / && at "2026-12-16 09:32:00" gio launch "$entry") || fail "the autostart entry does not start"
  for _ in $(seq 200); do [ -s "$prog/RUNTALLY" ] && break; sleep 0.05; done
  [ "$(stat -c %s "$prog/RUNTALLY" 2>/dev/null)" = 64 ] || fail "the entry's start counted no launch"
  counter=
  for _ in $(seq 200); do
    counter=$(xdotool search --onlyvisible --name '^すずらん起動カウンター$' 2>/dev/null | head -n1 || true)
    [ -n "$counter" ] && break
    sleep 0.05
  done
  [ -n "$counter" ] || fail "the entry's start shows no counter window"
  for _ in $(seq 300); do
    xdotool search --onlyvisible --name '^すずらん起動カウンター$' >/dev/null 2>&1 || break
    sleep 0.05
  done
else
  echo "gio (libglib2.0-bin) not installed: the autostart entry was not started"
fi

# 3. The desktop's own switch kept.
# toggle_startup: opens the window, answers Yes to the question of 機能 → ｽﾀｰﾄｱｯﾌﾟ登録 and cancels.
toggle_startup() {
  at "2026-12-16 09:33:00" "$prog/dodivaza" &
  app=$!
  win=$(wait_window 1)
  focus "$win"
  xdotool key alt+f s
  box=$(wait_window 2)
  [ "$box" != "$win" ] || fail "no Startup question"
  focus "$box"
  xdotool key Return
  for _ in $(seq 200); do [ "$(window_ids | grep -c .)" = 1 ] && break; sleep 0.05; done
  focus "$win"
  xdotool key Escape
  wait $app || fail "exit code $? after Cancel"
}
# starts: how many programs a login under dex would start, checked against the units systemd's
# autostart generator makes.
GENERATOR=/usr/lib/systemd/user-generators/systemd-xdg-autostart-generator
starts() {
  local n
  n=$( (cd / && dex -a -d 2>/dev/null) | grep -c '^Executing command:' || true)
  if [ -x "$GENERATOR" ]; then
    rm -rf "$WORK/units" && mkdir "$WORK/units"
    "$GENERATOR" "$WORK/units" "$WORK/units" "$WORK/units" 2>/dev/null
    [ "$(find "$WORK/units" -maxdepth 1 -name '*.service' | grep -c .)" = "$n" ] ||
      fail "dex starts $n programs, systemd's generator makes $(ls "$WORK/units")"
  fi
  echo "$n"
}
if command -v dex >/dev/null; then
  all="$XDG_CONFIG_DIRS/autostart/すずらん起動カウンター.desktop"
  mkdir -p "$(dirname "$all")"
  cp "$entry" "$all"
  cp "$entry" "$WORK/all-users.desktop"
  # A program folder that others may change is registered per user, root's too.
  chmod g+w "$prog"
  printf 'Hidden=true\n' >> "$entry"
  [ "$(starts)" = 0 ] || fail "dex starts an entry switched off"
  toggle_startup
  [ -f "$entry" ] || fail "the menu item took the entry switched off for a registration and deleted it"
  grep -q '^Hidden=' "$entry" && fail "registering left the entry switched off: $(cat "$entry")"
  [ "$(starts)" = 1 ] || fail "registered, but a login starts $(starts) programs"
  toggle_startup
  grep -qx 'Hidden=true' "$entry" || fail "unticking did not switch the user's entry off"
  desktop-file-validate "$entry" || fail "the switched-off entry: $(cat "$entry")"
  cmp -s "$all" "$WORK/all-users.desktop" || fail "the all-users entry was changed"
  [ "$(starts)" = 0 ] || fail "unticked, but a login starts $(starts) programs"
else
  echo "dex not installed: the desktop's own switch was not tried"
fi
echo PASS
