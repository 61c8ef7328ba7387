#!/usr/bin/env bash
# Installed into a prefix holding a space, a quote and a percent sign, the program keeps no
# history under the prefix even when started by whoever installed it (who may write there); and
# with the prefix closed to the user, it works for an ordinary user: both validators accept the
# installed menu entry and metadata; the greeting started through the launcher counts its launch
# in the user's program folder, with that folder's voices played through the installed media
# module; the settings window opened from the menu entry registers the autostart on the first
# OK, an entry that starts the launcher and names no folder of its own; that entry shows the
# greeting and counts in the same history; and the menu entry's settings window then shows that
# history.
# Run as root, the user is "nobody"; run as anyone else, that user itself, with the prefix made
# read-only. The build folder comes from DODIVAZA_BUILD_DIR (set by CMake), else the program's.
source "$(dirname "$0")/lib.sh"
tables=$(readlink -f "$(dirname "$0")/../../content")
build=${DODIVAZA_BUILD_DIR:-$(dirname "$EXE")}
[ -f "$build/CMakeCache.txt" ] || fail "no build folder at $build"

source_tree=$(readlink -f "$(dirname "$0")/../..")
# The build's list of installed files, which this install rewrites, is put back at the end for
# the uninstall of an install of the user's own.
manifest="$build/install_manifest.txt"
[ ! -f "$manifest" ] || cp -p "$manifest" "$WORK/kept-manifest"
restore_manifest() {
  if [ -f "$WORK/kept-manifest" ]; then cp -p "$WORK/kept-manifest" "$manifest"; else rm -f "$manifest"; fi
}
trap 'restore_manifest; cleanup' EXIT

prefix="$WORK/pre fix 'q' 100%"
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
launcher="$prefix/libexec/dodivaza/dodivaza-launch"
menu_entry="$prefix/share/applications/jp.vanto.dodivaza.desktop"
for f in bin/dodivaza libexec/dodivaza/dodivaza-launch share/dodivaza/README.TXT \
  share/applications/jp.vanto.dodivaza.desktop share/metainfo/jp.vanto.dodivaza.metainfo.xml \
  share/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/dodivaza.png \
  share/man/man1/dodivaza.1.gz share/doc/dodivaza/{copyright,changelog.gz}; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
[ -n "$(find "$prefix" -name dodivaza_media.so)" ] || fail "the media module is not installed"
[ -n "$(find "$prefix" -name dodivaza_journal.so)" ] || fail "the journal module is not installed"
[ -n "$(find "$prefix" -name dodivaza_sounds.so)" ] || fail "the desktop sounds module is not installed"
desktop-file-validate "$menu_entry" || fail "desktop-file-validate rejects the menu entry"
appstreamcli validate --no-net "$prefix/share/metainfo/jp.vanto.dodivaza.metainfo.xml" \
  >/dev/null || fail "appstreamcli rejects the metainfo"
grep -qxF "TryExec=$launcher" "$menu_entry" || fail "the menu entry does not name the launcher"
start_x

# Started by the installer, who may write to the prefix, through the launcher that the menu and
# autostart entries start, the installed program keeps its history in the installer's own
# program folder all the same.
installer="$WORK/installer"
mkdir -p "$installer/config/Vanto"
HIVE="$installer/config/Vanto/HKCU.reg" write_hive '"closetimer"=dword:00000001'
(cd "$WORK" && HOME="$installer" XDG_CONFIG_HOME="$installer/config" \
  XDG_DATA_HOME="$installer/data" at "2026-12-16 11:00:00" "$launcher" /C) ||
  fail "the installer's greeting ended with $?"
[ -z "$(find "$prefix" -name RUNTALLY)" ] || fail "the installer's start wrote a history under the prefix"
[ -f "$installer/data/Vanto/すずらん起動カウンター/RUNTALLY" ] ||
  fail "the installer's start wrote no history in the installer's program folder"

# The user and how commands run as that user.
if [ "$(id -u)" = 0 ]; then
  user=nobody
  id -u "$user" >/dev/null 2>&1 || useradd --system --no-create-home "$user" 2>/dev/null ||
    { echo "SKIP: no unprivileged user"; exit 77; }
  switch=(setpriv --reuid="$user" --regid="$(id -g "$user")" --init-groups)
  "${switch[@]}" true 2>/dev/null || { echo "SKIP: cannot run as $user"; exit 77; }
  chmod 755 "$WORK"
else
  switch=()
  chmod -R a-w "$prefix"
fi
as_user() { "${switch[@]}" "$@"; }
export DBUS_SESSION_BUS_ADDRESS=disabled: # gio needs no session bus

trap 'chmod -R u+w "$prefix"; restore_manifest; cleanup' EXIT
keep_faked_clock "${switch[@]}"

# at_user "<YYYY-MM-DD hh:mm:ss>" <command...>: as "at" (real file times and AddressSanitizer
# options included), for the user.
at_user() {
  local when=$1; shift
  as_user env LD_PRELOAD="$FAKETIME_LIB" FAKETIME="$when" FAKETIME_DONT_FAKE_MONOTONIC=1 \
    NO_FAKE_STAT=1 FAKETIME_DONT_RESET=1 \
    ASAN_OPTIONS="$(asan_options "$@")" "$@"
}
folder="$XDG_DATA_HOME/Vanto/すずらん起動カウンター"
history="$folder/RUNTALLY"
autostart="$XDG_CONFIG_HOME/autostart/すずらん起動カウンター.desktop"

# running <pid>: the process exists and has not ended (a launched process nobody waits for
# stays a zombie for a while).
running() { [ -r "/proc/$1/stat" ] && ! grep -q '^[0-9]* (.*) Z' "/proc/$1/stat" 2>/dev/null; }
# wait_gone <pid>: waits up to HANG_MS for the process to end.
wait_gone() {
  for _ in $(seq $((HANG_MS / 50))); do running "$1" || return 0; sleep 0.05; done
  fail "process $1 still runs after $HANG_MS ms"
}
# in_folder <pid> <what>: fails unless the process's current folder is the program folder.
in_folder() {
  local cwd
  cwd=$(readlink "/proc/$1/cwd")
  [ "$cwd" = "$folder" ] || fail "$2 runs in $cwd"
}
# stats_shot <window> <file>: the statistics panel, the 273 x 69 frame 104 pixels above the
# window's bottom edge.
stats_shot() {
  local h
  h=$(xwininfo -id "$1" | awk '/Height:/{print $2}')
  steady_shot "$2" -window "$1" -crop "273x69+4+$((h - 104))" +repage
}
counter_title='^すずらん起動カウンター$'
settings_title='^すずらん起動カウンターの設定$'

# Voices installed in the user's program folder: every voice file of the tables, 1.5 s of
# silence each.
sox -q -n -r 22050 -c 1 -b 16 "$WORK/silence.wav" trim 0 1.5
grep -ohE '\\\\[A-Z]+\\\\[A-Z0-9]{8}\.wav' "$tables"/*.cpp | sort -u | sed 's|\\\\|/|g' |
  while read -r entry; do
    mkdir -p "$folder/WAVE$(dirname "$entry")"
    cp "$WORK/silence.wav" "$folder/WAVE$entry"
  done
write_hive '"closetimer"=dword:00000001' '"waveplay"=dword:00000001'
if [ "$(id -u)" = 0 ]; then chown -R "$user:$(id -g "$user")" "$HOME" "$XDG_RUNTIME_DIR"; fi

# 1. The greeting through the launcher, at noon, when the speaker has a voice.
at_user "2026-12-16 12:00:00" "$launcher" /C &
app=$!
pid=$(xdotool getwindowpid "$(settled_window "$counter_title")")
in_folder "$pid" "the greeting"
for _ in $(seq 100); do
  grep -q dodivaza_media.so "/proc/$pid/maps" 2>/dev/null && break
  sleep 0.05
done
grep -q dodivaza_media.so "/proc/$pid/maps" || fail "the installed media module was not loaded"
wait $app || fail "the greeting ended with $?"
[ "$(stat -c %U "$history")" = "$(as_user id -un)" ] || fail "no history of the user's own"
[ "$(le32 "$history" 4)" = 2 ] || fail "the launch through the launcher was not counted"
[ -z "$(find "$prefix" -name RUNTALLY)" ] || fail "a history file inside the prefix"
# The launch was added to the journal through the installed journal module.
[ "$(sqlite3 "$folder/launch-journal.sqlite3" 'SELECT count(*) FROM launches' 2>/dev/null)" = 1 ] ||
  fail "the installed journal module recorded no launch"

# 2. The settings window from the menu entry, in the same folder, its statistics showing the
# launch; new names, OK, and Yes to the Startup question.
at_user "2026-12-16 12:10:00" gio launch "$menu_entry" || fail "gio cannot launch the menu entry"
main=$(settled_window "$settings_title")
pid=$(xdotool getwindowpid "$main")
in_folder "$pid" "the settings window"
stats_shot "$main" "$WORK/stats1.png"
# Names in Latin letters: xdotool types a letter missing from the keyboard map by remapping a
# key for a moment, and a busy window may read the map after it is restored and lose the letter.
xdotool key alt+a ctrl+a
xdotool type --delay 50 'Suzuki'
xdotool key alt+m ctrl+a
xdotool type --delay 50 'Hanako'
xdotool key Return
settled_window "$settings_title" "$main" >/dev/null  # the Startup question at the first OK
xdotool key Return                             # Yes
wait_gone "$pid"
grep -q '"name1"="Suzuki"' "$HIVE" && grep -q '"name2"="Hanako"' "$HIVE" ||
  fail "names not saved: $(grep -E '^"name[12]"' "$HIVE" | tr '\r\n' '  ')"
[ -f "$autostart" ] || fail "no autostart entry after Yes"
desktop-file-validate "$autostart" || fail "desktop-file-validate rejects the autostart entry"
grep -qxF "TryExec=$launcher" "$autostart" || fail "the autostart entry does not name the launcher"
grep '^Exec=' "$autostart" | grep -q '[%\\]' && fail "autostart $(grep '^Exec=' "$autostart")"
grep -q '^Path=' "$autostart" && fail "the autostart entry names a folder: $(grep '^Path=' "$autostart")"

# 3. The autostart entry, as the desktop starts it at the next login: the greeting, counted in
# the same history.
at_user "2026-12-17 07:30:00" gio launch "$autostart" || fail "gio cannot launch the autostart"
pid=$(xdotool getwindowpid "$(settled_window "$counter_title")")
in_folder "$pid" "the autostart greeting"
wait_gone "$pid"
[ "$(le32 "$history" 4)" = 3 ] || fail "the autostart launch was not counted in $history"

# 4. The menu entry's settings window shows that history: its statistics panel has changed with
# the second launch (a window in a folder without history hides the panel altogether).
at_user "2026-12-17 07:40:00" gio launch "$menu_entry"
main=$(settled_window "$settings_title")
pid=$(xdotool getwindowpid "$main")
in_folder "$pid" "the settings window"
stats_shot "$main" "$WORK/stats2.png"
xdotool key Escape
wait_gone "$pid"
[ "$(compare -metric AE "$WORK/stats1.png" "$WORK/stats2.png" null: 2>&1 || true)" != 0 ] ||
  fail "the statistics do not show the autostart launch"

empty="$HOME/empty"
as_user mkdir "$empty"
(cd "$empty" && at_user "2026-12-17 07:40:00" "$prefix/bin/dodivaza") &
app=$!
main=$(settled_window "$settings_title")
stats_shot "$main" "$WORK/stats0.png"
xdotool key Escape
wait $app || fail "the settings window ended with $?"
[ "$(compare -metric AE "$WORK/stats0.png" "$WORK/stats2.png" null: 2>&1 || true)" != 0 ] ||
  fail "the statistics panel looks the same without any history"

# 5. The README's uninstall, run by the installer in a folder that holds files named like the
# words of the prefix: it removes every installed file and the program's own folders, and
# nothing that a removal splitting the paths at blanks and quotes would take for them.
chmod -R u+w "$prefix"
decoys="$WORK/decoys"
mkdir "$decoys"
touch "$decoys/fix" "$decoys/q" "$WORK/pre"
cp "$manifest" "$WORK/installed"
(cd "$decoys" && make -s -f "$source_tree/Makefile" uninstall BUILD="$build") ||
  fail "make uninstall ended with $?"
while IFS= read -r f || [ -n "$f" ]; do
  [ ! -e "$f" ] || fail "left after the uninstall: $f"
done < "$WORK/installed"
[ -z "$(find "$prefix" -name dodivaza)" ] ||
  fail "left after the uninstall: $(find "$prefix" -name dodivaza | tr '\n' ' ')"
for f in "$decoys/fix" "$decoys/q" "$WORK/pre"; do
  [ -f "$f" ] || fail "the uninstall removed $f"
done
echo PASS
