#!/usr/bin/env bash
# Hives written by hand or damaged:
#  1. garbage lines among good values: the counter starts with the good values (its delay and
#     display time), and its exit-sound write keeps a copy of the damaged file; the settings
#     window opens too, copies the damaged file before its first write and keeps the good values;
#  2. a value of the wrong type: the settings window shows the error box, then opens, and the
#     hive is left as it was;
#  3. names of 200 characters: the greeting is cut inside its bubble (the window outside the
#     bubble is drawn exactly as with short names), and the settings window holds them whole (OK
#     stores them unchanged);
#  4. a named pipe in the hive's place: the counter greets with the defaults and the settings
#     window opens, neither blocks, and the pipe stays;
#  5. a hive over 16 MiB with the program's key last: both windows use its values, and the
#     settings window's write-back keeps the whole file;
#  6. Registry Editor's own UTF-16LE export: both windows use its values, and the settings window
#     writes it back in UTF-16LE with its byte-order mark, unknown values kept.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults_lib.sh"
start_x
mkdir -p "$WORK/run"
cd "$WORK/run"
exit_sound_key() {
  printf '\r\n[HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\SystemExit\\.Current]\r\n@="old.wav"\r\n' >> "$HIVE"
}
# value [<key>] <name>: the text after "name"= (@= for the name @) of the value line in the key
# (default the program's), without the line end.
value() {
  local key='HKEY_CURRENT_USER\Software\Vanto\MEL2-COUNTER' name
  [ $# = 2 ] && { key=$1; shift; }
  name="\"$1\"="
  [ "$1" = @ ] && name="@="
  KEY="[$key]" NAME="$name" awk '
    { sub(/\r$/, "") } /^\[/ { inkey = ($0 == ENVIRON["KEY"]) }
    inkey && index($0, ENVIRON["NAME"]) == 1 { print substr($0, length(ENVIRON["NAME"]) + 1) }' "$HIVE"
}
expect() { # <name> <value line text>
  [ "$(value "$1")" = "$2" ] || fail "$1: expected [$2], found [$(value "$1")]"
}
copies() { find "$(dirname "$HIVE")" -name 'HKCU.reg.damaged-*'; }
# stored_display_time <what>: the last greeting was up for the display time of 9 s the hive
# stores, which is longer than the default of 5 s.
stored_display_time() {
  [ "$SHOWN_FOR_MS" -ge 8500 ] && [ "$SHOWN_FOR_MS" -le $((9000 + SLOW_MS)) ] ||
    fail "visible $SHOWN_FOR_MS ms, not the display time of 9 s stored in $1"
}

# 1. A damaged hive.
damaged_hive() {
  write_hive '"closetimer"=dword:00000009' 'this line is no value' '"delaytimer"=dword:00000001' \
    '"left"=dword:0000zz' '"name1"="佐藤' '"name2"="花子"' '"replace"=dword:00000001' \
    $'"broken\x01\xff' '"wavedir"="/srv/voices"'
  printf '[HKEY_CURRENT_USER\\unclosed\r\n"lost"=dword:00000001\r\n' >> "$HIVE"
  exit_sound_key
  cp "$HIVE" "$WORK/damaged"
}
damaged_hive
greet at "2026-12-16 08:00:00"
[ "$SHOWN_AFTER_MS" -ge 800 ] && [ "$SHOWN_AFTER_MS" -le $((1000 + SLOW_MS)) ] ||
  fail "shown $SHOWN_AFTER_MS ms after the start, not after the stored delay of 1 s"
stored_display_time "the damaged hive"
[ "$(copies | wc -l)" = 1 ] || fail "not one copy of the damaged hive: $(copies)"
cmp "$(copies)" "$WORK/damaged" || fail "the copy differs from the damaged hive"
sound=$(value 'HKEY_CURRENT_USER\AppEvents\Schemes\Apps\.Default\SystemExit\.Current' @)
[[ "$sound" == '"/srv/voices/'*'.wav"' ]] || fail "exit sound [$sound]"
expect closetimer dword:00000009
expect name2 '"花子"'
grep -q 'no value\|zz\|lost\|unclosed' "$HIVE" && fail "damaged lines were written back"

rm "$(copies)"
damaged_hive
open_settings at "2026-12-16 08:10:00"
press Escape "$SETTINGS_TITLE"
ended
[ "$(copies | wc -l)" = 1 ] || fail "not one copy of the damaged hive: $(copies)"
cmp "$(copies)" "$WORK/damaged" || fail "the copy differs from the damaged hive"
expect closetimer dword:00000009
expect delaytimer dword:00000001
expect name2 '"花子"'
expect name1 '"山田"' # its line was damaged: the default, written back
expect wavedir '"/srv/voices"'
# The hive as rewritten reads without damage: the next opening makes no further copy.
open_settings at "2026-12-16 08:11:00"
press Escape "$SETTINGS_TITLE"
ended
[ "$(copies | wc -l)" = 1 ] || fail "the rewritten hive was copied again: $(copies)"

# 2. A value of the wrong type.
write_hive '"closetimer"="3"' '"name1"="佐藤"'
cp "$HIVE" "$WORK/hive.before"
at "2026-12-16 08:20:00" "$EXE" 2>>"$WORK/stderr.txt" &
APP=$!
press Return "$COUNTER_TITLE"
wait_window "$SETTINGS_TITLE"
press Escape "$SETTINGS_TITLE"
ended
cmp "$HIVE" "$WORK/hive.before" || fail "the hive changed after the wrong type"

# 3. Names of 200 characters. The greeting at 12:00 names the player.
long1=$(printf 'あ%.0s' $(seq 200))
long2=$(printf 'W%.0s' $(seq 200))
names_shot() { # <name1> <name2> <png>
  write_hive '"closetimer"=dword:00000009' '"right"=dword:00000000' "\"name1\"=\"$1\"" "\"name2\"=\"$2\""
  rm -f RUNTALLY
  greet at "2026-12-16 12:00:00" "$3"
}
names_shot 山田 太郎 "$WORK/short.png"
names_shot "$long1" "$long2" "$WORK/long.png"
# The right character's bubble spans 52..356 x 4..44 (outline included): its inside may differ.
inside='fill black rectangle 53,5 355,43'
convert "$WORK/short.png" -draw "$inside" "$WORK/short-out.png"
convert "$WORK/long.png" -draw "$inside" "$WORK/long-out.png"
[ "$(compare -metric AE "$WORK/short-out.png" "$WORK/long-out.png" null: 2>&1 || true)" = 0 ] ||
  fail "with long names the window differs outside the greeting's bubble"
[ "$(compare -metric AE "$WORK/short.png" "$WORK/long.png" null: 2>&1 || true)" != 0 ] ||
  fail "the long names are not in the greeting"

open_settings at "2026-12-16 12:10:00"
xdotool key alt+a Return
ended
expect name1 "\"$long1\""
expect name2 "\"$long2\""

# 4. A named pipe.
rm -f "$HIVE" RUNTALLY $(copies)
mkfifo "$HIVE"
greet at "2026-12-16 13:00:00"
open_settings at "2026-12-16 13:01:00"
press Escape "$SETTINGS_TITLE"
ended
[ -p "$HIVE" ] || fail "the named pipe in the hive's place was replaced"
rm -f "$HIVE"

# 5. A hive of 19 MB, the program's key last.
{ printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n'
  awk 'BEGIN { for (i = 0; i < 450000; i++) printf "\"v%06d\"=\"padding of a large hive.....\"\r\n", i }'
  printf '\r\n[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n'
  printf '"closetimer"=dword:00000009\r\n"name1"="佐藤"\r\n'; } > "$HIVE"
cp "$HIVE" "$WORK/large"
[ "$(stat -c %s "$HIVE")" -gt $((17 * 1024 * 1024)) ] || fail "the large hive is too small"
greet at "2026-12-16 13:10:00"
stored_display_time "the large hive"
open_settings at "2026-12-16 13:11:00"
press Escape "$SETTINGS_TITLE"
ended
expect closetimer dword:00000009
expect name1 '"佐藤"'
[ "$(stat -c %s "$HIVE")" -gt "$(stat -c %s "$WORK/large")" ] || fail "the large hive was cut"
cmp -n $((17 * 1024 * 1024)) "$HIVE" "$WORK/large" || fail "the large hive's values changed"
[ -z "$(copies)" ] || fail "the large hive was taken for damaged: $(copies)"
rm -f "$HIVE"

# 6. Registry Editor's UTF-16LE export.
utf16() { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE; }
printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
  '[HKEY_CURRENT_USER\Software\Vanto\MEL2-COUNTER]' '"closetimer"=dword:9' '"name1"="佐藤"' '' \
  '[HKEY_CURRENT_USER\Software\Other]' '"bin"=hex:01,02,\' '  03' | utf16 > "$HIVE"
greet at "2026-12-16 13:20:00"
stored_display_time "the UTF-16 hive"
open_settings at "2026-12-16 13:21:00"
press Escape "$SETTINGS_TITLE"
ended
[ "$(head -c2 "$HIVE" | od -An -tx1 | tr -d ' ')" = fffe ] || fail "the hive lost its UTF-16LE mark"
tail -c +3 "$HIVE" | iconv -f UTF-16LE -t UTF-8 > "$WORK/utf16.txt" || fail "the hive is no longer UTF-16LE"
grep -q $'^"name1"="佐藤"\r$' "$WORK/utf16.txt" || fail "name1 changed in the UTF-16 hive"
grep -q $'^"closetimer"=dword:00000009\r$' "$WORK/utf16.txt" || fail "closetimer changed in the UTF-16 hive"
grep -q $'^"runtallyfile"=' "$WORK/utf16.txt" || fail "nothing was written back to the UTF-16 hive"
[ "$(tr -d '\r' < "$WORK/utf16.txt" | grep -A1 -xF '"bin"=hex:01,02,\' | tail -n1)" = '  03' ] ||
  fail "the continued value was lost"
[ -z "$(copies)" ] || fail "the UTF-16 hive was taken for damaged: $(copies)"
echo PASS
