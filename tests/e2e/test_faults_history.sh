#!/usr/bin/env bash
# Counter starts over history files that someone else put in RUNTALLY's place: a named pipe or a
# device is neither read nor replaced (the program greets and ends by itself), a symbolic link
# stays a link to the updated history in another folder, and a history without read and write
# permission for its owner is rewritten with them. No temporary file is left in either folder.
# A named pipe as the sibling product's history does not hold up the settings window.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults_lib.sh"
start_x
write_hive '"closetimer"=dword:00000001'
run="$WORK/run"
shared="$WORK/shared"
mkdir -p "$run" "$shared"
cd "$run"

# record <file>: a history of 6 launches, the latest on 2026-12-15 at 22:00 (3 that day, 4 at most).
record() {
  { printf '%08x%08x%08x%08x%08x' "$(epoch "2026-12-01 21:00:00")" 7 "$(epoch "2026-12-15 22:00:00")" 3 4 |
      sed 's/\(..\)\(..\)\(..\)\(..\)/\4\3\2\1/g' | xxd -r -p
    head -c 44 /dev/zero; } > "$1"
}
counted="$(epoch "2026-12-01 21:00:00") 8 $(epoch "2026-12-16 08:00:00") 1 4"

mkfifo RUNTALLY
greet at "2026-12-16 08:00:00"
[ -p RUNTALLY ] || fail "the named pipe was replaced"
rm RUNTALLY

ln -s /dev/zero RUNTALLY
greet at "2026-12-16 08:00:00"
[ "$(readlink RUNTALLY)" = /dev/zero ] || fail "the link to the device was replaced"
[ -c /dev/zero ] || fail "/dev/zero is no device any more"
rm RUNTALLY

record "$shared/history"
ln -s ../shared/history RUNTALLY
greet at "2026-12-16 08:00:00"
[ "$(readlink RUNTALLY)" = ../shared/history ] || fail "the link was replaced"
[ "$(stat -c %s "$shared/history")" = 64 ] || fail "the linked history is not 64 bytes"
[ "$(history)" = "$counted" ] || fail "the linked history holds $(history)"
rm RUNTALLY

record RUNTALLY
chmod 000 RUNTALLY
greet at "2026-12-16 08:00:00"
[ "$(stat -c %a RUNTALLY)" = 600 ] || fail "the history has mode $(stat -c %a RUNTALLY)"
# Root reads the file whatever its mode; anyone else starts a fresh history.
if [ "$(id -u)" = 0 ]; then
  [ "$(history)" = "$counted" ] || fail "the unreadable history holds $(history)"
else
  [ "$(le32 RUNTALLY 4)" = 2 ] || fail "the unreadable history holds $(history)"
fi

# The sibling launch counter names a named pipe as its history: the settings window opens, shows
# no launches and closes.
mkfifo "$shared/pipe"
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Vanto\\RUNTALLY]\r\n"integrate"=dword:00000001\r\n"runtallyfile"="%s"\r\n' \
  "$shared/pipe" > "$HIVE"
open_settings at "2026-12-16 08:10:00"
press Escape "$SETTINGS_TITLE"
ended
[ -p "$shared/pipe" ] || fail "the sibling's named pipe was replaced"
rm "$shared/pipe"

left=$(ls -A "$run" "$shared" | grep -e '\.tmp-' || true)
[ -z "$left" ] || fail "temporary files left behind: $left"
echo PASS
