#!/usr/bin/env bash
# Voices through the real media player, with a display time of 1 s: installed voices that play
# for 11 s each keep the window up until the greeting's voices have played; voice files that
# cannot be decoded show the error box at once; once it is answered the voices end and the window
# closes at its next tick, before one such voice could have played (the voices are longer than a
# busy machine's delay, SLOW_MS). Playable voices show no box. Either way the program ends by
# itself.
source "$(dirname "$0")/lib.sh"
tables=$(readlink -f "$(dirname "$0")/../../content")
start_x
run="$WORK/run"
mkdir -p "$run"
cd "$run"

# Every voice file the tables name, as a copy of one file. The tables' source writes each entry
# with doubled backslashes ("\\NOON\\YUK00101.wav").
install_voices() { # <folder> <file>
  grep -ohE '\\\\[A-Z]+\\\\[A-Z0-9]{8}\.wav' "$tables"/*.cpp | sort -u | while read -r entry; do
    local file
    file="$1$(sed 's|\\\\|/|g' <<<"$entry")"
    mkdir -p "$(dirname "$file")"
    cp "$2" "$file"
  done
}
voice_ms=$((SLOW_MS + 1000))
sox -q -n -r 8000 -c 1 -b 8 "$WORK/silence.wav" trim 0 "$((voice_ms / 1000))"
head -c 4000 /dev/urandom > "$WORK/noise.wav"
install_voices "$WORK/good" "$WORK/silence.wav"
install_voices "$WORK/bad" "$WORK/noise.wav"

now() { date +%s%N; }
windows() { xdotool search --onlyvisible --name '^すずらん起動カウンター$' 2>/dev/null || true; }

# shown_for <wavedir> [box]: starts the counter at noon, when character 0 greets with a voice, and
# prints how long its window was visible and how long an error box was up over it, in
# milliseconds.
# With box, the error box must show over the window; it is answered with Return, and the window
# must stay up while it is. Without, no box may show.
shown_for() {
  write_hive '"closetimer"=dword:00000001' '"waveplay"=dword:00000001' "\"wavedir\"=\"$1\""
  local started app shown= gone= window= box= boxed= answered=
  started=$(now)
  at "2026-12-16 12:00:00" "$EXE" /C 2>/dev/null &
  app=$!
  while kill -0 $app 2>/dev/null; do
    local ids count
    ids=$(windows)
    count=$(printf '%s' "$ids" | grep -c . || true)
    if [ -z "$shown" ] && [ "$count" -ge 1 ]; then
      shown=$(now)
      window=$(greeting_of "$ids")
    elif [ -n "$shown" ] && [ -z "$gone" ] && [ "$count" = 0 ]; then
      gone=$(now)
    fi
    if [ "$count" = 2 ]; then
      [ -n "${2:-}" ] || fail "a second window (an error box) appeared"
      if [ -z "$box" ]; then
        box=$(grep -vx "$window" <<<"$ids" | head -n1)
        boxed=$(now)
        sleep 0.3
        xdotool windowfocus "$box" key Return 2>/dev/null || true
      fi
    elif [ -n "$box" ] && [ -z "$answered" ]; then
      if grep -qx "$box" <<<"$ids"; then
        grep -qx "$window" <<<"$ids" || fail "the window closed while the error box was up"
      else
        answered=$(now)
      fi
    fi
    [ $(( ($(now) - started) / 1000000 )) -lt "$HANG_MS" ] ||
      fail "the program still runs after $HANG_MS ms"
    sleep 0.05
  done
  wait $app || fail "exit code $?"
  [ -n "$shown" ] || fail "the window never showed"
  [ -z "${2:-}" ] || [ -n "$answered" ] || fail "no error box was answered"
  gone=${gone:-$(now)}
  echo $(( (gone - shown) / 1000000 )) $(( (${answered:-0} - ${boxed:-0}) / 1000000 ))
}

read -r good _ < <(shown_for "$WORK/good")
echo "playable voices: visible for $good ms"
[ "$good" -ge "$voice_ms" ] && [ "$good" -le $((2 * voice_ms + 1500 + SLOW_MS)) ] ||
  fail "with voices of $voice_ms ms the window was up $good ms"
# The display tick closes the window no sooner than 1 s after it showed (less the polling's
# slack); without the time the box was up, the window stayed less than one voice would play.
read -r bad boxed_ms < <(shown_for "$WORK/bad" box)
echo "undecodable voices: visible for $bad ms, $boxed_ms ms of them under the error box"
[ "$bad" -ge 700 ] && [ $((bad - boxed_ms)) -lt "$voice_ms" ] ||
  fail "with undecodable voices the window was up $bad ms, $boxed_ms ms of them under the box"
echo PASS
