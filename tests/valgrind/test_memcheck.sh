#!/usr/bin/env bash
# The real program under valgrind's memcheck: one counter start and one settings window opened and
# cancelled. Neither may read or write memory it does not own (leaks of the toolkit's one-time
# allocations are not counted here; the sanitizer build checks the program's own).
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/lib.sh"
start_x
write_hive '"closetimer"=dword:00000001'
mkdir -p "$WORK/run" && cd "$WORK/run"
vg=(timeout 600 valgrind --tool=memcheck --error-exitcode=99 --leak-check=no --track-origins=no
    --suppressions="$here/toolkit.supp" --gen-suppressions=all)

"${vg[@]}" --log-file="$WORK/counter.log" "$EXE" /C || { cat "$WORK/counter.log"; fail "counter run under memcheck"; }
[ -s RUNTALLY ] || fail "the launch was not counted"

"${vg[@]}" --log-file="$WORK/settings.log" "$EXE" &
app=$!
win=
for _ in $(seq 600); do
  win=$(xdotool search --onlyvisible --name '^すずらん起動カウンターの設定$' 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { cat "$WORK/settings.log"; fail "no settings window under memcheck"; }
sleep 2
xdotool windowfocus "$win" 2>/dev/null || true
xdotool key Escape
wait $app || { cat "$WORK/settings.log"; fail "settings run under memcheck"; }
grep -E "Invalid (read|write)" "$WORK/counter.log" "$WORK/settings.log" && fail "invalid memory access"
grep -h "ERROR SUMMARY" "$WORK/counter.log" "$WORK/settings.log"
echo PASS
