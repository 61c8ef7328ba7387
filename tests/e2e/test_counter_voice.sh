#!/usr/bin/env bash
# Voices through the real media player, with a display time of 1 s: installed voices that play
# for 11 s each keep the window up until the greeting's voices have played; voice files that
# cannot be decoded show the error box at once, beside the window, and end the voices, so the
# window closes at its next tick, before one such voice could have played (the voices are longer
# than a busy machine's delay, SLOW_MS), while the box stays until it is answered. Playable voices
# show no box. Either way the program ends by itself, the last window gone.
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
# prints how long its window was visible and how long the program ran after it had gone, in
# milliseconds.
# With box, an error box (a second window of that title) must show beside the window, not over
# it; the window must go at its own tick while the box stays, and the box is answered with Return
# only then. Without, no box may show.
shown_for() {
  write_hive '"closetimer"=dword:00000001' '"waveplay"=dword:00000001' "\"wavedir\"=\"$1\""
  local started app shown= gone= window= box= box_seen= answered= box_rect window_rect compared=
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
    elif [ -n "$shown" ] && [ -z "$gone" ] && ! grep -qx "$window" <<<"$ids"; then
      gone=$(now)
    fi
    if [ -z "$box" ] && [ -n "$window" ] && [ -n "$ids" ] && grep -vqx "$window" <<<"$ids"; then
      [ -n "${2:-}" ] || fail "a second window (an error box) appeared"
      box=$(grep -vx "$window" <<<"$ids" | head -n1)
      box_seen=$(now)
    fi
    if [ -n "$box" ] && [ -z "$gone" ] && grep -qx "$box" <<<"$ids"; then
      box_rect=$(rect_of "$box")
      window_rect=$(rect_of "$window")
      if [ -n "${box_rect// }" ] && [ -n "${window_rect// }" ]; then
        compared=1
        ! overlap "$box_rect" "$window_rect" ||
          fail "the error box ($box_rect) covers the greeting ($window_rect)"
      fi
    fi
    # An empty list is a look that saw nothing (the search can come back empty while windows
    # map or unmap), not a box gone: a box that really went unanswered fails below.
    if [ -n "$box" ] && [ -z "$answered" ] && [ -n "$ids" ]; then
      if ! grep -qx "$box" <<<"$ids"; then
        fail "the error box went before it was answered, $(( ($(now) - box_seen) / 1000000 )) ms after it showed (the greeting $([ -n "$gone" ] && echo gone || echo still up))"
      elif [ -n "$gone" ]; then
        xdotool windowfocus "$box" key Return 2>/dev/null || true
        answered=$(now)
      fi
    fi
    [ $(( ($(now) - started) / 1000000 )) -lt "$HANG_MS" ] ||
      fail "the program still runs after $HANG_MS ms"
    sleep 0.05
  done
  local ended
  ended=$(now)
  wait $app || fail "exit code $?"
  [ -n "$shown" ] || fail "the window never showed"
  [ -z "${2:-}" ] || [ -n "$answered" ] || fail "no error box was answered"
  [ -z "${2:-}" ] || [ -n "$compared" ] || fail "the error box was never seen beside the greeting"
  gone=${gone:-$ended}
  echo $(( (gone - shown) / 1000000 )) $(( (ended - gone) / 1000000 ))
}

read -r good _ < <(shown_for "$WORK/good")
echo "playable voices: visible for $good ms"
[ "$good" -ge "$voice_ms" ] && [ "$good" -le $((2 * voice_ms + 1500 + SLOW_MS)) ] ||
  fail "with voices of $voice_ms ms the window was up $good ms"
# The display tick closes the window no sooner than 1 s after it showed (less the polling's
# slack), and before one such voice could have played; the box, answered only then, outlasts it
# and the program ends with it.
read -r bad after_ms < <(shown_for "$WORK/bad" box)
echo "undecodable voices: visible for $bad ms, the program ran $after_ms ms after it"
[ "$bad" -ge 700 ] && [ "$bad" -lt "$voice_ms" ] ||
  fail "with undecodable voices the window was up $bad ms"
[ "$after_ms" -le "$SLOW_MS" ] || fail "the program ran $after_ms ms after the window had gone"
echo PASS
