#!/usr/bin/env bash
# One counter start with a delay of 2 s and a display time of 9 s at 3:30:37 in the night: the
# window maps 2 s after the start or later and is gone 9 s later or more, and then the process
# ends; the launch is counted; with "replace" 1 the desktop's exit sound names the speaker's exit
# voice of second 37; and the screenshot shows the right character mirrored at the left-hand
# place and the left character as stored at the right-hand place.
source "$(dirname "$0")/lib.sh"
images=$(readlink -f "$(dirname "$0")/../../resources/images")
start_x
run="$WORK/run"
mkdir -p "$run"
cd "$run"

# Character 0 has nothing to say at 3:30, so her fallback message stands both characters in
# their standard frame 0. Character 4 keeps her company.
wavedir="$WORK/voices"
write_hive '"right"=dword:00000000' '"left"=dword:00000004' '"delaytimer"=dword:00000002' \
  '"closetimer"=dword:00000009' '"replace"=dword:00000001' "\"wavedir\"=\"$wavedir\""
printf '\r\n[HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\SystemExit\\.Current]\r\n@="old.wav"\r\n' >> "$HIVE"

now() { date +%s%N; }
ms() { echo $(( ($2 - $1) / 1000000 )); }
visible() { xdotool search --onlyvisible --name '^すずらん起動カウンター$' 2>/dev/null | head -n1 || true; }

# The times measured are the longest the delay and the display time can have been: a busy machine
# sees the window late.
started=$(now)
unseen=$started
at "2026-12-16 03:30:37" "$EXE" /C &
app=$!
shown= gone= win=
while kill -0 $app 2>/dev/null; do
  if [ -z "$shown" ]; then
    polled=$(now)
    win=$(visible)
    [ -n "$win" ] || unseen=$polled
    if [ -n "$win" ]; then
      shown=$(now)
      geometry=$(xwininfo -id "$win" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} END{print w"x"h"+"x"+"y}')
      steady_shot "$WORK/shot.png" -window root -crop "$geometry" +repage
      [ "$(visible)" = "$win" ] || fail "the window closed before it was pictured"
    fi
  elif [ -z "$gone" ] && [ -z "$(visible)" ]; then
    gone=$(now)
  fi
  [ $(ms "$started" "$(now)") -gt "$HANG_MS" ] && fail "the program still runs after $HANG_MS ms"
  sleep 0.05
done
ended=$(now)
wait $app || fail "exit code $?"
[ -n "$shown" ] || fail "the window never showed"
gone=${gone:-$ended}

delay=$(ms "$started" "$shown")
display=$(ms "$unseen" "$gone")
echo "visible after ${delay} ms, for ${display} ms, the process ended $(ms "$gone" "$ended") ms later"
[ "$delay" -ge 1900 ] && [ "$delay" -le $((2000 + SLOW_MS)) ] ||
  fail "shown ${delay} ms after the start, not about 2 s"
[ "$display" -ge 8500 ] && [ "$display" -le $((9000 + SLOW_MS)) ] ||
  fail "visible for ${display} ms, not about 9 s"
[ $(ms "$gone" "$ended") -le "$SLOW_MS" ] || fail "the process outlived its window"

[ "$(stat -c %s RUNTALLY)" = 64 ] || fail "no 64-byte history"
[ "$(le32 RUNTALLY 4)" = 2 ] || fail "launch not counted"

# Character 0 has four exit voices; second 37 takes number 37 mod 4 = 1, the second one.
exit_sound=$(awk '/^\[HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\SystemExit\\.Current\]/{s=1; next}
  /^\[/{s=0} s && /^@=/{sub(/^@="/, ""); sub(/"\r?$/, ""); print}' "$HIVE")
[ "$exit_sound" = "$wavedir/MOVE/YUK90002.wav" ] || fail "exit sound is '$exit_sound'"

# The sprites as the window must show them: frame 0 laid over the background picture where the
# mask is black. The bubbles' tails reach into both places, so only the columns clear of them are
# compared: 0..39 of the left-hand place, 378..415 of the right-hand one.
cd "$WORK"
convert "$WORK/shot.png" -crop 416x96+0+0 +repage shot416.png
expected() { # <character> <place x> <width> <flop or empty> <out>
  convert "$images/counter_back.png" -crop "$3x86+$2+6" +repage \
    \( "$images/chara$1_data.png" -crop "$3x86+0+0" +repage $4 \) \
    \( "$images/chara$1_mask.png" -crop "$3x86+0+0" +repage $4 -negate \) \
    -composite "$5"
}
differs() { # <a> <b> <crop>: number of differing pixels
  convert "$1" -crop "$3" +repage a.png
  convert "$2" -crop "$3" +repage b.png
  compare -metric AE a.png b.png null: 2>&1 || true
}
convert shot416.png -crop 54x86+0+6 +repage at_left.png
convert shot416.png -crop 52x86+364+6 +repage at_right.png
expected 0 0 54 -flop right_mirrored.png
expected 0 0 54 "" right_stored.png
expected 4 364 52 "" left_stored.png
[ "$(differs at_left.png right_mirrored.png 40x86+0+0)" = 0 ] ||
  fail "the left-hand place does not show the right character mirrored"
[ "$(differs at_left.png right_stored.png 40x86+0+0)" != 0 ] ||
  fail "the right character's picture is the same mirrored or not; the check proves nothing"
[ "$(differs at_right.png left_stored.png 38x86+14+0)" = 0 ] ||
  fail "the right-hand place does not show the left character as stored"
echo PASS
