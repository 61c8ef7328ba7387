#!/usr/bin/env bash
# A full disk under the history and the hive (a small tmpfs, filled): a counter start still
# greets and ends by itself, its launch and its exit sound simply not stored; the settings window
# opens as usual (its write-back at opening is simply not stored) and its OK shows the registry's
# error box and leaves the window open. The history and the hive stay whole as they were, a
# damaged hive's copy is not left half written, and no temporary file stays. With space again,
# the next start counts.
# Skipped (exit code 77) where a tmpfs cannot be mounted.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults_lib.sh"
full="$WORK/full"
mkdir -p "$full"
mount -t tmpfs -o size=512k,mode=755 tmpfs "$full" 2>/dev/null || { echo "SKIP: cannot mount a tmpfs"; exit 77; }
APP=
trap 'cd /; [ -z "$APP" ] || stop "$APP"; umount -l "$full"; cleanup' EXIT
start_x
export XDG_CONFIG_HOME="$full/config"
HIVE="$XDG_CONFIG_HOME/Vanto/HKCU.reg"
mkdir -p "$XDG_CONFIG_HOME/Vanto" "$full/run"
cd "$full/run"
exit_sound_key() {
  printf '\r\n[HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\SystemExit\\.Current]\r\n@="old.wav"\r\n' >> "$HIVE"
}
write_hive '"closetimer"=dword:00000001' '"right"=dword:00000000' '"name1"="佐藤"'
exit_sound_key
greet at "2026-12-16 08:00:00"
cp RUNTALLY "$WORK/history.before"
cp "$HIVE" "$WORK/hive.before"
fill() { dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null || true; sync; }
fill
[ "$(df --output=avail -B1 "$full" | tail -n1 | xargs)" = 0 ] || fail "the tmpfs is not full"

# The error box of the registry (titled like the greeting), dismissed; the program then ends.
error_box() {
  wait_window "$COUNTER_TITLE"
  press Return "$COUNTER_TITLE"
}
whole() { # <what>
  cmp RUNTALLY "$WORK/history.before" || fail "$1: the history changed"
  cmp "$HIVE" "$WORK/hive.before" || fail "$1: the hive changed"
  local left
  left=$(find "$full" -name '.*tmp*' -o -name '*.damaged-*')
  [ -z "$left" ] || fail "$1: left behind: $left"
}

greet at "2026-12-16 08:10:00"
whole "counter start"

write_hive '"closetimer"=dword:00000001' '"right"=dword:00000000' '"name1"="佐藤"' '"replace"=dword:00000001'
exit_sound_key
cp "$HIVE" "$WORK/hive.before"
greet at "2026-12-16 08:20:00"
whole "counter start writing the exit sound"

# The settings window opens; OK cannot store the settings: the error box, and the window stays
# open (an unchanged form passes the name and voice checks); Esc closes it.
open_settings at "2026-12-16 08:30:00"
windows "$COUNTER_TITLE" | grep -q . && fail "an error box at the opening"
xdotool key alt+a Return
error_box
windows "$SETTINGS_TITLE" | grep -q . || fail "the settings window closed after the failed save"
press Escape "$SETTINGS_TITLE"
ended
whole "settings window"

# A damaged hive on the full disk: its copy cannot be made, so it is not rewritten either.
printf 'garbage line\r\n' >> "$HIVE"
cp "$HIVE" "$WORK/hive.before"
open_settings at "2026-12-16 08:40:00"
press Escape "$SETTINGS_TITLE"
ended
whole "damaged hive"

rm "$full/filler"
greet at "2026-12-16 08:50:00"
[ "$(history | cut -d' ' -f2)" = 3 ] || fail "with space again the launch was not counted: $(history)"
echo PASS
