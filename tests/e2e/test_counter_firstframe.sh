#!/usr/bin/env bash
# The greeting is never seen half-drawn: with voices on (the media player is loaded and started
# for the first voice), the window is watched frame by frame from the moment it is mapped
# (bench/framewatch.cpp, in the build's bench folder), and no frame taken once the media player
# has begun loading may still show what lies behind the window. The start of the media player
# is its first log line ("starting GStreamer"), stamped as it arrives. Eight starts; each must
# draw its window and start its voice.
source "$(dirname "$0")/lib.sh"
tables=$(readlink -f "$(dirname "$0")/../../content")
watch=$(dirname "$EXE")/bench/dodivaza_framewatch
[ -x "$watch" ] || fail "no frame watcher at $watch (target dodivaza_framewatch)"
start_x
mkdir -p "$WORK/run"
cd "$WORK/run"

sox -q -n -r 22050 -c 1 -b 16 "$WORK/tone.wav" synth 0.3 sine 440
grep -ohE '\\\\[A-Z]+\\\\[A-Z0-9]{8}\.wav' "$tables"/*.cpp | sort -u | while read -r entry; do
  file="$WORK/voices$(sed 's|\\\\|/|g' <<<"$entry")"
  mkdir -p "$(dirname "$file")"
  ln -f "$WORK/tone.wav" "$file"
done
write_hive '"closetimer"=dword:00000001' '"waveplay"=dword:00000001' "\"wavedir\"=\"$WORK/voices\""

ms() { local s=${1%.*} f=${1#*.}; echo $((10#$s * 1000 + 10#${f:0:3})); }
seen=0
for run in 1 2 3 4 5 6 7 8; do
  "$watch" 'すずらん起動カウンター' 1500 20000 > "$WORK/frames" &
  watcher=$!
  for _ in $(seq 200); do grep -q ready "$WORK/frames" 2>/dev/null && break; sleep 0.05; done
  grep -q ready "$WORK/frames" || fail "the frame watcher did not start"
  # Noon: the speaker greets with a voice.
  at "2026-12-16 12:00:00" env QT_LOGGING_RULES="dodivaza.media.debug=true" "$EXE" /C 2>&1 |
    while IFS= read -r line; do echo "$(ms "$EPOCHREALTIME") $line"; done > "$WORK/log"
  wait $watcher || fail "run $run: the window never showed; $(tail -n3 "$WORK/log")"
  drawn=$(awk '$1 == "drawn" {print $2}' "$WORK/frames")
  unfinished=$(awk '$1 == "unfinished" {print int($2)}' "$WORK/frames")
  player=$(awk '/starting GStreamer/ {print $1; exit}' "$WORK/log")
  [ -n "$drawn" ] || fail "run $run: the window was never fully drawn"
  [ -n "$player" ] || fail "run $run: no voice started"
  echo "run $run: $(tr '\n' ' ' < "$WORK/frames")player $player"
  if [ -n "$unfinished" ] && [ "$unfinished" -ge "$player" ]; then
    seen=$((seen + 1))
    echo "run $run: the window was still empty $((unfinished - player)) ms after the media player began loading"
  fi
done
[ "$seen" = 0 ] || fail "the window was seen empty after the voice began in $seen of 8 starts"
echo PASS
