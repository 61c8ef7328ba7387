#!/usr/bin/env bash
# The clock at its ends (Tokyo time): 1970-01-01 00:00:00 UTC and local, set back before the
# history's first launch, and the last second of the history's 32-bit times (2038-01-19
# 03:14:07 UTC) and the seconds after it. Each start greets and ends by itself, the launch is
# written, and past the wrap the day count goes on; the settings window opens over that history.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults_lib.sh"
start_x
mkdir -p "$WORK/run"
cd "$WORK/run"
write_hive '"closetimer"=dword:00000001'

expect_history() { # <firstTime count lastTime dayCount dayMax> <what>
  [ "$(stat -c %s RUNTALLY)" = 64 ] || fail "$2: the history is not 64 bytes"
  [ "$(history)" = "$1" ] || fail "$2: history [$(history)], expected [$1]"
}

# 1970-01-01 00:00:00 UTC is 09:00 in Tokyo; the launch time is stored as 0.
greet at "1970-01-01 09:00:00"
expect_history "0 2 0 1 1" "1970 UTC"
# Local midnight of 1970-01-01 lies before 0 (-32400), on the same local day.
greet at "1970-01-01 00:00:00"
expect_history "0 3 -32400 2 2" "1970 local"

# The clock set back before the first launch: counted as a new day, the first launch kept.
{ printf '%08x%08x%08x%08x%08x' "$(epoch "2026-12-16 08:00:00")" 3 "$(epoch "2026-12-16 08:30:00")" 2 2 |
    sed 's/\(..\)\(..\)\(..\)\(..\)/\4\3\2\1/g' | xxd -r -p
  head -c 44 /dev/zero; } > RUNTALLY
greet at "2026-06-01 12:00:00"
expect_history "$(epoch "2026-12-16 08:00:00") 4 $(epoch "2026-06-01 12:00:00") 1 2" "set back"

# 2038-01-19 03:14:07 UTC (12:14:07 in Tokyo) is the last second the 32-bit fields hold; one
# second later the stored time wraps to -2^31, and the launch after it still counts the same day.
rm RUNTALLY
greet at "2038-01-19 12:14:07"
expect_history "2147483647 2 2147483647 1 1" "2038-01-19 03:14:07 UTC"
greet at "2038-01-19 12:14:08"
expect_history "2147483647 3 -2147483648 2 2" "one second later"
greet at "2038-01-19 12:15:08"
expect_history "2147483647 4 -2147483588 3 3" "a minute later"

# The settings window shows that history's statistics and closes again.
open_settings at "2038-01-20 09:00:00"
press Escape "$SETTINGS_TITLE"
ended
expect_history "2147483647 4 -2147483588 3 3" "after the settings window"
echo PASS
