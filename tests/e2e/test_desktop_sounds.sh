#!/usr/bin/env bash
# The desktops' login and logout sounds through the real settings window's OK and the real
# greeting, read back by each desktop's own client: libcanberra (canberra-gtk-play, the sound
# theme named by XSETTINGS through xsettingsd), Plasma's reader (kreadconfig5) and GSettings
# (gsettings, with Cinnamon's sound keys compiled into a private schema folder, keyfile backend).
# Replacement on: no start-up sound and the speaker's first exit voice; a greeting: that start's
# exit voice; another speaker: hers; off: every desktop's files and keys as they were, the user's
# own logout sound at the override name back in place; the voice folder removed and OK: the same.
# Each greeting leaves the desktops alone while its window shows and ends within a second of it,
# even when a desktop's settings service never answers.
source "$(dirname "$0")/lib.sh"
for tool in canberra-gtk-play kreadconfig5 gsettings glib-compile-schemas xsettingsd strace dbus-daemon; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool not installed"; exit 77; }
done
start_x
prog="$WORK/prog"
mkdir -p "$prog" "$WORK/run" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
cp "$EXE" "$prog/dodivaza"
cp "$(dirname "$EXE")"/dodivaza_*.so "$prog/"
cd "$WORK/run"
title='^すずらん起動カウンターの設定$'

# A sound theme of the system's, published as the current one.
export XDG_DATA_DIRS="$WORK/share:/usr/share"
theme="$WORK/share/sounds/suzu/stereo"
mkdir -p "$theme"
printf '[Sound Theme]\nName=Suzu\nDirectories=stereo\n\n[stereo]\nOutputProfile=stereo\n' \
  > "$WORK/share/sounds/suzu/index.theme"
sox -n -r 8000 -c 1 "$theme/desktop-login.wav" trim 0 0.05
printf 'Net/SoundThemeName "suzu"\n' > "$WORK/xsettingsd.conf"
xsettingsd -c "$WORK/xsettingsd.conf" >/dev/null 2>&1 &
xsettings=$!
trap 'kill $xsettings 2>/dev/null || true; cleanup' EXIT
# The user's own logout sound at the override name.
override="$XDG_DATA_HOME/sounds/suzu/stereo"
mkdir -p "$override"
sox -n -r 8000 -c 1 "$override/desktop-logout.wav" trim 0 0.07
# Plasma: a notifyrc with the user's own settings around the two groups.
notifyrc="$XDG_CONFIG_HOME/plasma_workspace.notifyrc"
printf '[Event/battery]\nAction=Popup\n\n[Event/exitkde]\nAction = Popup\nExecute=/bin/true\n\n[Event/warning]\nSound=/x y.ogg\n' > "$notifyrc"
# Cinnamon: its sound keys in a private schema folder, the user's login file set.
export GSETTINGS_SCHEMA_DIR="$WORK/schemas" GSETTINGS_BACKEND=keyfile
mkdir -p "$GSETTINGS_SCHEMA_DIR"
cat > "$GSETTINGS_SCHEMA_DIR/org.cinnamon.sounds.gschema.xml" <<'XML'
<schemalist>
  <schema id="org.cinnamon.sounds" path="/org/cinnamon/sounds/">
    <key name="login-enabled" type="b"><default>true</default></key>
    <key name="login-file" type="s"><default>'/usr/share/sounds/login.oga'</default></key>
    <key name="logout-enabled" type="b"><default>true</default></key>
    <key name="logout-file" type="s"><default>'/usr/share/sounds/logout.oga'</default></key>
    <key name="other" type="s"><default>''</default></key>
  </schema>
</schemalist>
XML
glib-compile-schemas "$GSETTINGS_SCHEMA_DIR"
gsettings set org.cinnamon.sounds login-file '/home/me/hello.ogg'
gsettings set org.cinnamon.sounds other 'kept'

snapshot() {
  { (cd "$XDG_DATA_HOME" && find . -printf '%p %y %l\n' | sort && find . -type f -exec md5sum {} + | sort)
    md5sum "$notifyrc"
    gsettings list-recursively org.cinnamon.sounds; } > "$1"
}
snapshot "$WORK/before"

# canberra <id>: what libcanberra does for the event: "disabled", or the file it opened.
canberra() {
  local log
  log=$(CANBERRA_DRIVER=alsa ALSA_CONFIG_PATH=/dev/null timeout 20 \
    strace -f -e trace=openat,access canberra-gtk-play -i "$1" 2>&1 || true)
  if grep -q 'Sound disabled' <<<"$log"; then echo disabled; return; fi
  grep -o "openat([^\"]*\"[^\"]*/sounds/[^\"]*/$1\.[a-z]*\", O_RDONLY) = [0-9]" <<<"$log" |
    sed 's/^[^"]*"\([^"]*\)".*/\1/' | head -n1
}
kread() { kreadconfig5 --file plasma_workspace.notifyrc --group "$1" --key "$2"; }
hive_exit() {
  awk '{ sub(/\r$/, "") } /^\[/ { in_key = ($0 ~ /SystemExit\\\.Current\]$/) }
    in_key && /^@=/ { v = substr($0, 3); gsub(/^"|"$/, "", v); gsub(/\\\\/, "\\", v); print v }' "$HIVE"
}

[ "$(canberra desktop-logout)" = "$override/desktop-logout.wav" ] || fail "the user's own logout sound is not in use before"

# check_replaced <exit voice>: every desktop plays no start-up sound and that exit voice.
# The voice file is made first where it is missing (no voice is installed here): libcanberra passes
# over a link that leads nowhere.
check_replaced() {
  [ -e "$1" ] || { mkdir -p "$(dirname "$1")" && sox -n -r 8000 -c 1 "$1" trim 0 0.03; }
  [ "$(canberra desktop-login)" = disabled ] || fail "libcanberra still plays a login sound"
  local opened
  opened=$(canberra desktop-logout)
  [ "$opened" = "$override/desktop-logout.wav" ] || fail "libcanberra opened [$opened]"
  [ "$(readlink "$opened")" = "$1" ] || fail "the logout override leads to [$(readlink "$opened")], not [$1]"
  [ "$(kread Event/exitkde Action)" = Sound ] || fail "Plasma's exit action: $(kread Event/exitkde Action)"
  [ "$(kread Event/exitkde Sound)" = "$1" ] || fail "Plasma's exit sound: $(kread Event/exitkde Sound)"
  [ -z "$(kread Event/startkde Action)" ] || fail "Plasma's start action: $(kread Event/startkde Action)"
  [ "$(gsettings get org.cinnamon.sounds logout-file)" = "'$1'" ] || fail "Cinnamon's logout file"
  [ "$(gsettings get org.cinnamon.sounds logout-enabled)" = true ] || fail "Cinnamon's logout off"
  [ "$(gsettings get org.cinnamon.sounds login-enabled)" = false ] || fail "Cinnamon's login sound on"
}

# settings_ok <keys...>: opens the settings window, presses them, then OK (Return in the name box:
# the first control of the window, a character's picture button, takes no Return).
settings_ok() {
  at "2026-12-16 09:30:00" "$prog/dodivaza" &
  local app=$! win=
  win=$(settled_window "$title")
  sleep 0.5
  for k in "$@"; do xdotool key "$k"; done
  xdotool key alt+a Return
  for _ in $(seq 200); do kill -0 $app 2>/dev/null || break; sleep 0.05; done
  if kill -0 $app 2>/dev/null; then
    kill $app; fail "the settings window did not close after OK"
  fi
  wait $app || fail "exit code $? after OK"
}

now_ms() { echo $(( ${EPOCHREALTIME/./} / 1000 )); }
# greeting <time> <exit voice before>: a counter start at that time. While its window shows, the
# desktops keep the exit voice they had; the process ends within a second of the window (a busy
# machine given one more), whatever the desktops do.
greeting() {
  at "$1" "$prog/dodivaza" /C &
  local app=$! gone=
  for _ in $(seq 600); do
    xdotool search --onlyvisible --name '^すずらん起動カウンター$' >/dev/null 2>&1 && break
    sleep 0.02
  done
  xdotool search --onlyvisible --name '^すずらん起動カウンター$' >/dev/null 2>&1 ||
    fail "the greeting never showed"
  [ "$(readlink "$override/desktop-logout.wav")" = "$2" ] ||
    fail "the exit sound changed while the greeting showed"
  for _ in $(seq 1000); do
    xdotool search --onlyvisible --name '^すずらん起動カウンター$' >/dev/null 2>&1 ||
      { gone=$(now_ms); break; }
    sleep 0.02
  done
  [ -n "$gone" ] || fail "the greeting never closed"
  for _ in $(seq 1000); do kill -0 $app 2>/dev/null || break; sleep 0.01; done
  local ended
  ended=$(now_ms)
  kill -0 $app 2>/dev/null && { kill $app; fail "the process outlived its greeting by 10 s"; }
  wait $app || fail "the greeting's exit code $?"
  [ $((ended - gone)) -lt 2000 ] || fail "the process outlived its greeting by $((ended - gone)) ms"
}

# Replacement on; the voices are selected for none, so that OK asks for no voice file.
write_hive '"right"=dword:00000000' '"left"=dword:00000001' '"waveplay"=dword:00000001' \
  '"replace"=dword:00000001' '"usewave"="0000000000"' '"closetimer"=dword:00000001' \
  '"name1"="Sato"' '"name2"="Hanako"'
printf '\r\n[HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\SystemStart\\.Current]\r\n@=""\r\n' >> "$HIVE"
printf '\r\n[HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\SystemExit\\.Current]\r\n@=""\r\n' >> "$HIVE"
settings_ok
first=$(hive_exit)
[ -n "$first" ] || fail "OK wrote no exit sound into the hive"
check_replaced "$first"
grep -q '^"systemexit"=' "$HIVE" || fail "the sound in use was not saved"

# A greeting of speaker 0 with her voices in use: that start's exit voice (second 33).
sed -i 's/"usewave"="0000000000"/"usewave"="1111111111"/' "$HIVE"
greeting "2026-12-16 09:31:33" "$first"
voice=$(hive_exit)
[ "$voice" != "$first" ] || fail "the greeting chose the same exit voice (pick another second)"
check_replaced "$voice"

# Another speaker and OK: her first exit voice.
sed -i 's/"usewave"="1111111111"/"usewave"="0000000000"/; s/"right"=dword:00000000/"right"=dword:00000004/' "$HIVE"
settings_ok
other=$(hive_exit)
[ "$other" != "$first" ] || fail "another speaker kept the first one's exit voice"
check_replaced "$other"

# Off again (Alt+S toggles the box): every desktop as it was.
settings_ok alt+s
snapshot "$WORK/after"
diff -u "$WORK/before" "$WORK/after" || fail "the desktops' sounds are not back as they were"
[ ! -e "$XDG_CONFIG_HOME/Vanto/desktop-sounds.kept" ] || fail "the kept record stayed"

# On, then the voices removed (Yes) and OK: the removal clears the box, and OK restores.
settings_ok alt+s
check_replaced "$(hive_exit)"
at "2026-12-16 09:40:00" "$prog/dodivaza" &
app=$!
win=$(settled_window "$title")
xdotool key alt+f u
settled_window "$title" "$win" >/dev/null # the removal question
xdotool key Return
sleep 0.5
focus "$win"
xdotool key alt+a Return
wait $app || fail "exit code $? after the removal's OK"
snapshot "$WORK/after-removal"
diff -u "$WORK/before" "$WORK/after-removal" || fail "the removal's OK did not restore the sounds"

# A session bus whose settings service never answers (started on the first write, it hangs), with
# Cinnamon's keys in dconf, whose writes wait for that service: the greeting still ends within a
# second of its window.
mkdir -p "$WORK/bus-services"
printf '#!/bin/sh\necho $$ > "%s"\nexec sleep 600\n' "$WORK/dconf.pid" > "$WORK/hang"
chmod +x "$WORK/hang"
printf '[D-BUS Service]\nName=ca.desrt.dconf\nExec=%s\n' "$WORK/hang" \
  > "$WORK/bus-services/ca.desrt.dconf.service"
cat > "$WORK/bus.conf" <<CONF
<busconfig>
  <type>session</type>
  <listen>unix:path=$WORK/bus</listen>
  <servicedir>$WORK/bus-services</servicedir>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$WORK/bus.conf" --nofork --nopidfile >/dev/null 2>&1 &
bus=$!
trap 'kill $xsettings $bus $(cat "$WORK/dconf.pid" 2>/dev/null) 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do [ -S "$WORK/bus" ] && break; sleep 0.05; done
settings_ok alt+w alt+s
before=$(readlink "$override/desktop-logout.wav")
sed -i 's/"usewave"="0000000000"/"usewave"="1111111111"/' "$HIVE"
GSETTINGS_BACKEND=dconf DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/bus" \
  greeting "2026-12-16 09:41:33" "$before"
echo PASS
