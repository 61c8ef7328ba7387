#!/usr/bin/env bash
# Voice files installed from the demonstration disc and removed again, through the real settings
# window driven by keys: voices ticked and OK, the copy dialog pointed at the disc (mounted as a
# volume), the Startup question answered No; the voice folder then holds every file of the tables
# under its table name; the menu's removal deletes files and folders and clears the voice box.
# Before that, a copy from the disc made slow (20 ms to open each file, as a drive that seeks) is
# cancelled with Esc while it runs: the dialog ends it after the file in hand and reports a
# cancelled copy (the settings window stays open, nothing is saved), leaving only whole files.
# Needs mounting (root): without it the script reports a skip (exit 77).
source "$(dirname "$0")/lib.sh"

demo_tool="$(dirname "$EXE")/tools/democd/dodivaza_democd"
[ -x "$demo_tool" ] || fail "no $demo_tool"
slow_disc="$(dirname "$EXE")/bench/dodivaza_slowopen.so"
[ -f "$slow_disc" ] || fail "no $slow_disc"
disc="$WORK/disc" mnt="$WORK/cdrom" prog="$WORK/prog"
"$(dirname "$0")/../../tools/democd/make-demo-cd.sh" "$demo_tool" "$disc" >/dev/null
mkdir -p "$mnt" "$prog"
mount --bind "$disc" "$mnt" 2>/dev/null || { echo "SKIP: cannot mount the demonstration disc"; exit 77; }
trap 'umount "$mnt" 2>/dev/null || true; cleanup' EXIT
cp "$EXE" "$prog/dodivaza"
start_x
cd "$prog"

settings_title='^すずらん起動カウンターの設定$'
copied() { find "$prog/WAVE" -type f 2>/dev/null | wc -l; }

DODIVAZA_SLOW_FOLDER="$mnt" DODIVAZA_SLOW_MS=20 LD_PRELOAD="$slow_disc" "$prog/dodivaza" &
app=$!
main=$(settled_window "$settings_title")
xdotool key alt+w Return                      # use voice files, OK
settled_window '^WAVEファイルのコピー$' >/dev/null
xdotool key alt+v End Tab Return               # the disc; OK
for _ in $(seq 200); do [ "$(copied)" -ge 3 ] && break; sleep 0.05; done
xdotool key Escape                             # cancel the copy while it runs
for _ in $(seq 200); do xdotool search --name '^WAVEファイルのコピー$' >/dev/null || break; sleep 0.05; done
xdotool search --name '^WAVEファイルのコピー$' >/dev/null && fail "the copy dialog stayed after Esc"
kept=$(copied)
[ "$kept" -ge 3 ] && [ "$kept" -lt 200 ] || fail "$kept files after a cancelled copy"
[ -z "$(find "$prog/WAVE" -name '.*')" ] || fail "temporary files left: $(find "$prog/WAVE" -name '.*')"
(cd "$prog" && find WAVE -type f) | while read -r f; do
  cmp -s "$disc/$f" "$prog/$f" || fail "$f is not whole"
done
kill -0 $app 2>/dev/null || fail "the settings window closed after a cancelled copy"
grep -q '"waveplay"=dword:00000001' "$HIVE" 2>/dev/null && fail "settings saved after a cancelled copy"
xdotool windowfocus "$main" 2>/dev/null || true
xdotool key Escape                             # the settings window's Cancel
wait $app || fail "settings mode ended with $?"

"$prog/dodivaza" &
app=$!
main=$(settled_window "$settings_title")
xdotool key alt+w Return                      # use voice files, OK
settled_window '^WAVEファイルのコピー$' >/dev/null
xdotool key alt+v End Tab Return               # the disc, the last volume mounted; OK
settled_window "$settings_title" "$main" >/dev/null  # the Startup question after the copy
xdotool key Escape                             # No
wait $app || fail "settings mode ended with $?"

[ -e "$XDG_CONFIG_HOME/autostart/すずらん起動カウンター.desktop" ] && fail "registered after No"
grep -q '"waveplay"=dword:00000001' "$HIVE" || fail "waveplay not stored"
expected=$(cd "$disc" && find WAVE -type f | sort)
installed=$(cd "$prog" && find WAVE -type f | sort)
[ "$(echo "$expected" | wc -l)" -gt 200 ] || fail "demonstration disc too small"
[ "$installed" = "$expected" ] || fail "installed files differ from the disc"
cmp -s "$disc/WAVE/NOON/YUK00101.wav" "$prog/WAVE/NOON/YUK00101.wav" || fail "content differs"

"$prog/dodivaza" &
app=$!
main=$(settled_window "$settings_title")
xdotool key alt+f u                            # 機能 → WAVEﾌｧｲﾙのｱﾝｲﾝｽﾄｰﾙ
settled_window "$settings_title" "$main" >/dev/null
xdotool key Return                             # Yes
for _ in $(seq 100); do [ -e "$prog/WAVE" ] || break; sleep 0.05; done
[ -e "$prog/WAVE" ] && fail "voice folder still there"
xdotool windowfocus "$main" 2>/dev/null || true
xdotool key Escape                             # Cancel: the box's state is not saved
wait $app || fail "settings mode ended with $?"
grep -q '"waveplay"=dword:00000001' "$HIVE" || fail "Cancel changed the stored settings"
echo PASS
