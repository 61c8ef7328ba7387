#!/usr/bin/env bash
# However a greeting ends, the launch it counted gets its journal row, the exit code is 0 and the
# process does not outlive the greeting: a named pipe among SQLite's side files, a journal that
# another process holds, the session's end signals during the display time and during the delay,
# and the display server going away while the greeting shows.
source "$(dirname "$0")/lib.sh"
command -v sqlite3 >/dev/null || fail "sqlite3 is not installed"
start_x
run="$WORK/run"
mkdir -p "$run"
cd "$run"
journal=launch-journal.sqlite3
title='^すずらん起動カウンター$'

rows() { sqlite3 "$journal" 'SELECT count(*) FROM launches' 2>/dev/null || echo 0; }
counted() { le32 RUNTALLY 4; }
now_ms() { echo $(( ${EPOCHREALTIME/./} / 1000 )); }
# shown_window: waits (up to 600 tries) for the greeting to show and prints the time.
shown_window() {
  for _ in $(seq 600); do
    xdotool search --onlyvisible --name "$title" >/dev/null 2>&1 && { now_ms; return; }
    sleep 0.02
  done
  fail "the greeting never showed"
}
# gone_window: waits (up to 1000 tries) for the greeting to go and prints the time.
gone_window() {
  for _ in $(seq 1000); do
    xdotool search --onlyvisible --name "$title" >/dev/null 2>&1 || { now_ms; return; }
    sleep 0.02
  done
  fail "the greeting never closed"
}
# start_greeting: a counter start in the background, with SIGINT and SIGHUP as a session leaves
# them (a script's background jobs ignore SIGINT otherwise); sets APP.
start_greeting() {
  perl -e '$SIG{INT} = $SIG{HUP} = "DEFAULT"; exec @ARGV' "$EXE" /C &
  APP=$!
}

write_hive '"closetimer"=dword:00000001' '"waveplay"=dword:00000000'
timeout 60 "$EXE" /C || fail "the first start failed"
[ "$(rows)" = 1 ] || fail "the first start wrote $(rows) rows"

# A named pipe as the rollback journal: SQLite would block on it for good. The journal is
# unusable; the greeting and the count go on and the process ends.
mkfifo "$journal-journal"
before=$(counted)
timeout 30 "$EXE" /C || fail "a start over a named pipe as side file ended with $? (124: it hung)"
[ "$(counted)" = $((before + 1)) ] || fail "the start over a named pipe was not counted"
[ -p "$journal-journal" ] || fail "the named pipe was replaced"
rm "$journal-journal"

# A journal held by another process's write transaction: the greeting closes on time, and the
# process ends within a second of it (a busy machine given one more), the row given up.
mkfifo "$WORK/hold"
sqlite3 "$journal" < "$WORK/hold" > /dev/null &
holder=$!
exec 7> "$WORK/hold"
echo 'BEGIN IMMEDIATE; INSERT INTO launches VALUES (NULL, 0, 0, 0, 0, 1, 0, -1, 0);' >&7
for _ in $(seq 200); do
  sqlite3 -cmd '.timeout 0' "$journal" 'BEGIN IMMEDIATE; ROLLBACK' 2>/dev/null || break
  sleep 0.05
done
start_greeting
shown=$(shown_window)
gone=$(gone_window)
wait $APP || fail "the start over a held journal ended with $?"
ended=$(now_ms)
[ $((gone - shown)) -lt $((1000 + SLOW_MS)) ] || fail "the greeting stayed $((gone - shown)) ms"
[ $((ended - gone)) -lt 2000 ] || fail "the process outlived its greeting by $((ended - gone)) ms"
echo 'ROLLBACK;' >&7
exec 7>&-
wait $holder || true

# The session's end signals, during the display time and while the greeting waits for its
# delay: the greeting ends as at its last tick, with its row, and exit code 0.
for phase in display delay; do
  if [ $phase = display ]; then
    write_hive '"closetimer"=dword:00000009' '"waveplay"=dword:00000000'
  else
    write_hive '"closetimer"=dword:00000001' '"delaytimer"=dword:00000009' '"waveplay"=dword:00000000'
  fi
  for signal in TERM HUP INT; do
    before=$(counted)
    had=$(rows)
    start_greeting
    if [ $phase = display ]; then
      shown_window > /dev/null
    else
      for _ in $(seq 500); do [ "$(counted)" = $((before + 1)) ] && break; sleep 0.02; done
    fi
    sleep 0.3
    kill -$signal $APP
    code=0
    wait $APP || code=$?
    [ $code = 0 ] || fail "SIG$signal during the $phase: exit code $code"
    [ "$(counted)" = $((before + 1)) ] || fail "SIG$signal during the $phase: launch not counted"
    [ "$(rows)" = $((had + 1)) ] || fail "SIG$signal during the $phase: $(rows) rows, not $((had + 1))"
  done
done

# The display server goes away while the greeting shows: the toolkit ends the process, which
# still writes the row of the launch it counted and ends with code 0.
write_hive '"closetimer"=dword:00000009' '"waveplay"=dword:00000000'
before=$(counted)
had=$(rows)
start_greeting
shown_window > /dev/null
kill "$XVFB_PID"
XVFB_PID=
code=0
timeout 30 tail --pid=$APP -f /dev/null || fail "the process hung after its display went away"
wait $APP || code=$?
[ $code = 0 ] || fail "the display went away: exit code $code"
[ "$(counted)" = $((before + 1)) ] || fail "the display went away: launch not counted"
[ "$(rows)" = $((had + 1)) ] || fail "the display went away: $(rows) rows, not $((had + 1))"
echo PASS
