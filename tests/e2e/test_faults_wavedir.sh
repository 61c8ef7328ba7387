#!/usr/bin/env bash
# A voice folder whose path is 400 bytes long, with every voice file in it: the paths do not fit
# the 259 bytes a voice path may have, so the voices count as missing. The counter is silent and
# closes at its first display tick, and leaves the exit sound alone (the same files through a
# short path do play and set it); the settings window's OK finds the voices missing and offers
# the copy dialog, whose cancelling leaves the window open and nothing saved.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults_lib.sh"
tables=$(readlink -f "$(dirname "$0")/../../content")
start_x
mkdir -p "$WORK/run"
cd "$WORK/run"

long="$WORK/voices/$(printf 'v%.0s' $(seq 150))"
long="$long/$(printf 'w%.0s' $(seq $((399 - ${#long}))))"
[ ${#long} = 400 ] || fail "the long folder has ${#long} bytes"
entries=$(grep -ohE '\\\\[A-Z]+\\\\[A-Z0-9]{8}\.wav' "$tables"/*.cpp | sed 's|\\\\|/|g' | sort -u)
mkdir -p $(printf "$long%s\n" $entries | sed 's|/[^/]*$||' | sort -u)
# Voices longer than a busy machine's delay: a window that closes before one could have played
# played none.
voice_ms=$((SLOW_MS + 1000))
sox -q -n -r 8000 -c 1 -b 8 "$WORK/voice.wav" trim 0 "$((voice_ms / 1000))"
tee $(printf "$long%s " $entries) < "$WORK/voice.wav" > /dev/null
ln -s "$long" "$WORK/short"

# counter <wavedir>: a start at noon, when the speaker greets with a voice, replacing the exit
# sound; sets SOUND to the exit sound afterwards.
counter() {
  write_hive '"closetimer"=dword:00000001' '"waveplay"=dword:00000001' '"replace"=dword:00000001' \
    "\"wavedir\"=\"$1\""
  printf '\r\n[HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\SystemExit\\.Current]\r\n@="old.wav"\r\n' >> "$HIVE"
  greet at "2026-12-16 12:00:00"
  SOUND=$(sed -n 's/^@="\(.*\)"\r$/\1/p' "$HIVE")
}
counter "$long"
[ "$SHOWN_FOR_MS" -lt "$voice_ms" ] || fail "with the long folder the window was up $SHOWN_FOR_MS ms"
[ "$SOUND" = old.wav ] || fail "with the long folder the exit sound became $SOUND"
counter "$WORK/short"
[ "$SHOWN_FOR_MS" -ge "$voice_ms" ] || fail "through the short path no voice played ($SHOWN_FOR_MS ms)"
[[ "$SOUND" == "$WORK/short/"*.wav ]] || fail "through the short path the exit sound is $SOUND"

write_hive '"waveplay"=dword:00000001' "\"wavedir\"=\"$long\""
open_settings at "2026-12-16 12:10:00"
xdotool key alt+a Return
press Escape '^WAVEファイルのコピー$'
windows "$SETTINGS_TITLE" | grep -q . || fail "the settings window closed after the cancelled copy"
grep -q '"right"' "$HIVE" && fail "the settings were saved"
press Escape "$SETTINGS_TITLE"
ended
echo PASS
