#!/usr/bin/env bash
# Three counter starts, two on one local day and one on the next, leave the history file exactly
# as expected; a setting of the wrong type shows the error box and leaves the history alone.
source "$(dirname "$0")/lib.sh"
start_x
write_hive '"closetimer"=dword:00000001'
run="$WORK/run"
mkdir -p "$run"
cd "$run"

t1="2026-12-16 08:00:00"; t2="2026-12-16 21:30:00"; t3="2026-12-17 07:15:00"
for t in "$t1" "$t2" "$t3"; do
  at "$t" timeout 60 "$EXE" /C || fail "counter start at $t failed"
done
[ "$(stat -c %s RUNTALLY)" = 64 ] || fail "history is not 64 bytes"
expected=$(mktemp)
{ printf '%08x%08x%08x%08x%08x' "$(epoch "$t1")" 4 "$(epoch "$t3")" 1 2 | sed 's/\(..\)\(..\)\(..\)\(..\)/\4\3\2\1/g' | xxd -r -p
  head -c 44 /dev/zero; } > "$expected"
cmp RUNTALLY "$expected" || { xxd RUNTALLY; xxd "$expected"; fail "history differs"; }

# "right" stored as text: the error box, exit code 0, the history untouched.
write_hive '"right"="3"'
cp RUNTALLY before
at "$t3" "$EXE" /C &
app=$!
box=
for _ in $(seq 200); do
  box=$(xdotool search --onlyvisible --name '^すずらん起動カウンター$' 2>/dev/null | head -n1 || true)
  [ -n "$box" ] && break
  kill -0 $app 2>/dev/null || break
  sleep 0.05
done
[ -n "$box" ] || fail "no error box"
focus "$box"
xdotool key Return
wait $app || fail "exit code $? after the error box"
cmp RUNTALLY before || fail "history touched after the error"
echo PASS
