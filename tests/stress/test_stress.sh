#!/usr/bin/env bash
# 100 counter starts, eight at a time, while another process saves the settings again and again:
# every launch is counted, the history stays 64 bytes, the hive parses after every save.
source "$(dirname "$0")/../e2e/lib.sh"
start_x
write_hive '"closetimer"=dword:00000001'
run="$WORK/run"
mkdir -p "$run"
cd "$run"

"$HIVEWRITER" "$HIVE" "$run/RUNTALLY" 600 > "$WORK/writer.log" 2>&1 &
writer=$!

starts=100
seq $starts | xargs -P 8 -I{} timeout 120 "$EXE" /C || fail "a counter start failed"
kill -0 $writer 2>/dev/null || { cat "$WORK/writer.log"; fail "the hive writer stopped early"; }
kill -TERM $writer; wait $writer 2>/dev/null || true
grep -q "failed\|bytes" "$WORK/writer.log" && { cat "$WORK/writer.log"; fail "writer check"; }

[ "$(stat -c %s RUNTALLY)" = 64 ] || fail "history is not 64 bytes"
count=$(le32 RUNTALLY 4)
[ "$count" = $((starts + 1)) ] || fail "count is $count, expected $((starts + 1))"
echo PASS: $starts launches counted
