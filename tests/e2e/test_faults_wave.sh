#!/usr/bin/env bash
# Voice files that cannot be played, with a display time of 1 s at noon (when the speaker greets
# with a voice): a truncated WAVE, a text file named .wav, files the user may not read (mode
# 000, as an unprivileged user when run as root), no GStreamer plugins at all, and no audio
# device. A voice that cannot be played shows the error box beside the window, not over it, and
# ends the voices: the window closes by itself at its first display tick when nothing can be
# played, while the box stays until it is answered (here, once the window has gone) or closes by
# itself after 10 s, and the program ends with the last of the two. Named pipes (which no one
# writes to) and folders in the voice files' places are no files: silence, no box, and the
# program ends at the window's first tick (a busy machine may add SLOW_MS to any bound).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults_lib.sh"
tables=$(readlink -f "$(dirname "$0")/../../content")
if [ "$(id -u)" = 0 ]; then
  unprivileged_user
  user_launcher=at_user
  user_hive="$UHOME/.config/Vanto/HKCU.reg"
else
  user_launcher=at
  user_hive=$HIVE
fi
start_x
mkdir -p "$WORK/run"
chmod 777 "$WORK/run"
cd "$WORK/run"

# install_voices <folder> <file>: every voice file the tables name, as copies of one file. (The
# tables' source writes each entry with doubled backslashes: "\\NOON\\YUK00101.wav".)
entries=$(grep -ohE '\\\\[A-Z]+\\\\[A-Z0-9]{8}\.wav' "$tables"/*.cpp | sed 's|\\\\|/|g' | sort -u)
install_voices() {
  mkdir -p $(printf "$1%s\n" $entries | sed 's|/[^/]*$||' | sort -u)
  tee $(printf "$1%s " $entries) < "$2" > /dev/null
}
sox -q -n -r 8000 -c 1 -b 8 "$WORK/good.wav" trim 0 1.5
head -c 3000 "$WORK/good.wav" > "$WORK/truncated.wav"
printf 'RIFF? no, only text in a file named .wav\n' > "$WORK/text.wav"
for kind in good truncated text; do install_voices "$WORK/$kind" "$WORK/$kind.wav"; done
install_voices "$WORK/unreadable" "$WORK/good.wav"
chmod 000 $(printf "$WORK/unreadable%s " $entries)
install_voices "$WORK/pipe" /dev/null
rm $(printf "$WORK/pipe%s " $entries)
mkfifo $(printf "$WORK/pipe%s " $entries)
install_voices "$WORK/folder" /dev/null
rm $(printf "$WORK/folder%s " $entries)
mkdir $(printf "$WORK/folder%s " $entries)

# voice_hive <hive> <folder>: a display time of 1 s and the voices of that folder.
voice_hive() {
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n"closetimer"=dword:00000001\r\n"waveplay"=dword:00000001\r\n"wavedir"="%s"\r\n' \
    "$2" > "$1"
  [ "$1" = "$HIVE" ] || chown 65534:65534 "$1"
}

# voices <launcher> <hive> <folder> <most ms> <box: yes or maybe> [wait]: one start with the
# voices of that folder. The error box (a second window of its title) must show with yes and may
# with maybe, and must not cover the window; it is answered with Return once the window has
# gone, or with wait left to close by itself within 10 s and SLOW_MS more. The window must close
# within the given time, and SLOW_MS more, after it showed, and before the box; the program ends
# within SLOW_MS of the last of them.
voices() {
  voice_hive "$2" "$3"
  local started app ids count window= shown= gone= box= boxed= box_gone= ended
  local box_rect window_rect compared=
  started=$(now_ms)
  "$1" "2026-12-16 12:00:00" "$COUNTER_EXE" /C 2>>"$WORK/stderr.txt" &
  app=$!
  while kill -0 $app 2>/dev/null; do
    ids=$(windows "$COUNTER_TITLE")
    count=$(printf '%s' "$ids" | grep -c . || true)
    if [ -z "$shown" ] && [ "$count" -ge 1 ]; then
      shown=$(now_ms)
      window=$(greeting_of "$ids")
    fi
    if [ -n "$shown" ] && [ -z "$gone" ] && ! grep -qx "$window" <<<"$ids"; then
      gone=$(now_ms)
    fi
    if [ -z "$box" ] && [ -n "$window" ] && grep -vqx "$window" <<<"$ids"; then
      box=$(grep -vx "$window" <<<"$ids" | head -n1)
      boxed=$(now_ms)
    fi
    if [ -n "$box" ] && [ -z "$gone" ] && grep -qx "$box" <<<"$ids"; then
      box_rect=$(rect_of "$box")
      window_rect=$(rect_of "$window")
      if [ -n "${box_rect// }" ] && [ -n "${window_rect// }" ]; then
        compared=1
        overlap "$box_rect" "$window_rect" &&
          { stop $app; fail "$3: the error box ($box_rect) covers the window ($window_rect)"; }
      fi
    fi
    if [ -n "$box" ] && [ -z "$box_gone" ]; then
      if ! grep -qx "$box" <<<"$ids"; then
        box_gone=$(now_ms)
        [ -n "$gone" ] || { stop $app; fail "$3: the error box went before the window"; }
      elif [ -n "$gone" ] && [ -z "${6:-}" ]; then
        xdotool windowfocus "$box" key Return 2>/dev/null || true
      fi
    fi
    [ $(($(now_ms) - started)) -lt $((HANG_MS + 10000)) ] ||
      { stop $app; fail "$3: still running after $((HANG_MS + 10000)) ms"; }
    sleep 0.05
  done
  ended=$(now_ms)
  wait $app || fail "$3: exit code $?"
  [ -n "$shown" ] || fail "$3: the window never showed; $(tail -n3 "$WORK/stderr.txt" 2>/dev/null)"
  [ "$5" != yes ] || [ -n "$box" ] || fail "$3: no error box"
  [ -z "$box" ] || [ -n "$compared" ] || fail "$3: the error box was never seen beside the window"
  gone=${gone:-$ended}
  echo "$3 (${1}): visible for $((gone - shown)) ms"
  [ $((gone - shown)) -le $(($4 + SLOW_MS)) ] ||
    fail "$3: visible for $((gone - shown)) ms, more than $4 + $SLOW_MS ms"
  if [ -n "$box" ]; then
    box_gone=${box_gone:-$ended}
    echo "$3 (${1}): error box up for $((box_gone - boxed)) ms"
    [ -z "${6:-}" ] || [ $((box_gone - boxed)) -le $((10000 + SLOW_MS)) ] ||
      fail "$3: the error box stayed $((box_gone - boxed)) ms"
  fi
  [ $((ended - ${box_gone:-$gone})) -le "$SLOW_MS" ] ||
    fail "$3: the program ran $((ended - ${box_gone:-$gone})) ms after its last window"
}

# A truncated file plays its few samples or fails: either way the first or second tick.
voices at "$HIVE" "$WORK/truncated" 2000 maybe
voices at "$HIVE" "$WORK/text" 1000 yes wait
$user_launcher "2026-12-16 12:00:00" test -r "$WORK/unreadable/NOON/YUK00101.wav" 2>/dev/null &&
  fail "the unreadable voice is readable"
voices "$user_launcher" "$user_hive" "$WORK/unreadable" 1000 yes

# No file: the greeting alone, silent, and the program ends at its first tick.
for kind in pipe folder; do
  voice_hive "$HIVE" "$WORK/$kind"
  started=$(now_ms)
  greet at "2026-12-16 12:00:00"
  ran=$(($(now_ms) - started))
  echo "$kind in the voice files' places: visible for $SHOWN_FOR_MS ms, ran $ran ms"
  [ "$SHOWN_FOR_MS" -le $((1000 + SLOW_MS)) ] && [ "$ran" -le $((2000 + SLOW_MS)) ] ||
    fail "$kind: visible for $SHOWN_FOR_MS ms, ran $ran ms"
done

mkdir -p "$WORK/no-plugins"
no_plugins() { # as "at", with GStreamer finding no plugins
  local when=$1; shift
  at "$when" env GST_PLUGIN_PATH="$WORK/no-plugins" GST_PLUGIN_SYSTEM_PATH="$WORK/no-plugins" \
    GST_REGISTRY="$WORK/no-plugins.registry" "$@"
}
voices no_plugins "$HIVE" "$WORK/good" 1000 yes

no_device() { # as "at", with no sound server and no sound card configured
  local when=$1; shift
  at "$when" env PULSE_SERVER=unix:/nonexistent ALSA_CONFIG_PATH=/dev/null "$@"
}
# Played into nothing or failed: at most the length of both voices, the pause and a tick.
voices no_device "$HIVE" "$WORK/good" 4500 maybe
echo PASS
