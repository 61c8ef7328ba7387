#!/usr/bin/env bash
# Ten counter starts at faked times over two weeks land in the launch journal beside the history,
# one row each with its local time, characters and birthday notice; the history view then lights
# exactly the days with a launch and the album opens over the same journal. A damaged journal is
# set aside and started afresh while the greeting and the count go on.
source "$(dirname "$0")/lib.sh"
command -v sqlite3 >/dev/null || fail "sqlite3 is not installed"
start_x
write_hive '"right"=dword:00000003' '"left"=dword:00000006' '"closetimer"=dword:00000001' \
  '"waveplay"=dword:00000000' '"random"=dword:00000000'
run="$WORK/run"
mkdir -p "$run"
cd "$run"
journal=launch-journal.sqlite3

# 11 December is 沙也加's (character 9) birthday: that start shows her birthday notice.
times=("2026-12-01 07:10:00" "2026-12-01 22:40:00" "2026-12-02 08:00:00" "2026-12-04 12:30:00"
       "2026-12-05 19:00:00" "2026-12-08 06:55:00" "2026-12-11 09:30:00" "2026-12-11 23:15:00"
       "2026-12-13 10:00:00" "2026-12-14 18:20:00")
for t in "${times[@]}"; do
  at "$t" timeout 60 "$EXE" /C || fail "counter start at $t failed"
done
[ "$(le32 RUNTALLY 4)" = 11 ] || fail "history counts $(le32 RUNTALLY 4) - 1 launches, not 10"
rows=$(sqlite3 -separator ' ' "$journal" \
  'SELECT utc, utc_offset, speaker, companion, birthday FROM launches ORDER BY id')
expected=$(for t in "${times[@]}"; do
  birthday=-1; [[ $t == 2026-12-11* ]] && birthday=9
  echo "$(epoch "$t") 32400 3 6 $birthday"
done)
[ "$rows" = "$expected" ] || fail "journal rows differ:
$rows
expected:
$expected"
# Each launch's greeting is an entry of the speaker's table, or her sleeping line.
[ "$(sqlite3 "$journal" 'SELECT count(*) FROM launches WHERE entry < 0 OR entry > 40')" = 0 ] ||
  fail "a greeting entry out of range"

# The history view over that journal: the days with a launch (8 of them), each a lit square of
# 10 x 10 pixels in the calendar's seven rows (the legend lies below them).
at "2026-12-15 12:00:00" "$EXE" &
app=$!
main=$(settled_window '^すずらん起動カウンターの設定$')
xdotool key alt+f k
history=$(settled_window '^起動の記録$' "$main")
steady_shot "$WORK/history.png" -window "$history"
lit=0
for level in 1 2 3 4; do
  colour=$(awk -v l=$level 'BEGIN { split("0 35 55 78 100", m, " "); t = m[l + 1];
    printf "#%02X%02X%02X", (45 * (100 - t) + 255 * t) / 100, (60 * (100 - t) + 255 * t) / 100,
                             (88 * (100 - t) + 0 * t) / 100 }')
  n=$(convert "$WORK/history.png" -crop 676x100+12+56 +repage txt:- | grep -ci " $colour " || true)
  lit=$((lit + n))
done
[ "$lit" = 800 ] || fail "the calendar lights $lit pixels, not 8 squares of 100"
xdotool key Escape
album_owner=$main
for _ in $(seq 300); do
  xdotool search --onlyvisible --name '^起動の記録$' >/dev/null 2>&1 || break
  sleep 0.05
done
focus "$main"
xdotool key alt+f m
album=$(settled_window '^あいさつアルバム$' "$album_owner")
steady_shot "$WORK/album.png" -window "$album"
xdotool key Escape
focus "$main"
xdotool key Escape
wait $app || fail "settings mode ended with $?"

# A damaged journal: the greeting and the count go on; the journal is set aside, never deleted.
head -c 4096 /dev/urandom > "$journal"
cp "$journal" damaged-copy
at "2026-12-16 08:00:00" timeout 60 "$EXE" /C || fail "counter start over a damaged journal failed"
[ "$(le32 RUNTALLY 4)" = 12 ] || fail "the launch over a damaged journal was not counted"
aside=$(ls "$journal".damaged-* 2>/dev/null | head -n1)
[ -n "$aside" ] && cmp -s "$aside" damaged-copy || fail "the damaged journal was not set aside whole"
[ "$(sqlite3 "$journal" 'SELECT count(*) FROM launches')" = 1 ] || fail "no fresh journal"
echo PASS
