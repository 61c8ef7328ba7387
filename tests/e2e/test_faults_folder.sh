#!/usr/bin/env bash
# A program folder the user may not write to, as the current folder of a counter start by an
# ordinary user: the window still greets and the program ends by itself with exit code 0. A
# history there that the user may not write stays as it was and none is created; one the user
# may write is counted in place (written over and cut to 64 bytes); nothing is left behind.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults_lib.sh"
unprivileged_user
start_x
prog="$WORK/prog"
mkdir -p "$prog"
cp "$EXE" "$prog/dodivaza"
COUNTER_EXE="$prog/dodivaza"
cd "$prog"
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n"closetimer"=dword:00000001\r\n' \
  > "$UHOME/.config/Vanto/HKCU.reg"
chown 65534:65534 "$UHOME/.config/Vanto/HKCU.reg"
as_user test -w "$prog" && fail "the program folder is writable for the user"

greet at_user "2026-12-16 08:00:00"
[ ! -e RUNTALLY ] || fail "a history was created in the read-only folder"

{ printf '%08x%08x%08x%08x%08x' "$(epoch "2026-12-15 21:00:00")" 7 "$(epoch "2026-12-15 22:00:00")" 3 4 |
    sed 's/\(..\)\(..\)\(..\)\(..\)/\4\3\2\1/g' | xxd -r -p
  head -c 44 /dev/zero; } > RUNTALLY
cp RUNTALLY "$WORK/before"
greet at_user "2026-12-16 08:00:00"
cmp RUNTALLY "$WORK/before" || fail "the history in the read-only folder changed"
chown 65534:65534 RUNTALLY
greet at_user "2026-12-16 08:01:00"
[ "$(history)" = "$(epoch "2026-12-15 21:00:00") 8 $(epoch "2026-12-16 08:01:00") 1 4" ] ||
  fail "the user's own history in the read-only folder was not counted in place: $(history)"
[ "$(stat -c %s RUNTALLY)" = 64 ] || fail "the history written in place is not 64 bytes"

[ "$(ls -A "$prog" | sort | xargs)" = "RUNTALLY dodivaza" ] || fail "left behind: $(ls -A "$prog")"
echo PASS
