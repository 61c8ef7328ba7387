#!/usr/bin/env bash
# The voices' sound stream as a mixer sees it: a sound server of the test's own (PulseAudio with
# one null sink, under the test's private runtime folder), the greeting at noon playing its voices
# into it, and the sound server asked while a voice plays. The stream and its client carry the
# application's name, the stream the menu entry's icon name and no media role. Exit 77 when the
# sound server cannot start on this machine.
source "$(dirname "$0")/lib.sh"
source_dir=$(readlink -f "$(dirname "$0")/../..")
for tool in pulseaudio pactl sox; do
  command -v "$tool" >/dev/null || fail "$tool is missing (make deps installs it)"
done
name=すずらん起動カウンター
icon=$(sed -n 's/^Icon=//p' "$source_dir/resources/desktop/jp.vanto.dodivaza.desktop.in")
[ -n "$icon" ] || fail "the menu entry names no icon"

# The server finds no X display and no session bus, so that it neither starts one nor leaves
# anything behind; clients find it in $XDG_RUNTIME_DIR/pulse/native and never start one of their
# own.
printf 'autospawn = no\n' > "$WORK/client.conf"
export PULSE_CLIENTCONFIG="$WORK/client.conf"
unset PULSE_SERVER
env -u DISPLAY DBUS_SESSION_BUS_ADDRESS=disabled: pulseaudio -n --daemonize=no \
  --exit-idle-time=-1 --use-pid-file=no --log-target=stderr -L module-null-sink \
  -L 'module-native-protocol-unix auth-anonymous=1' 2>"$WORK/pulseaudio.log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 200); do
  pactl info >/dev/null 2>&1 && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
if ! pactl info >/dev/null 2>&1; then
  echo "SKIP: the sound server does not start here:"
  tail -n 5 "$WORK/pulseaudio.log"
  exit 77
fi

# Every voice file the tables name, as a copy of one voice of 2 s (the tables' source writes each
# entry with doubled backslashes: "\\NOON\\YUK00101.wav").
entries=$(grep -ohE '\\\\[A-Z]+\\\\[A-Z0-9]{8}\.wav' "$source_dir"/content/*.cpp |
  sed 's|\\\\|/|g' | sort -u)
sox -q -n -r 8000 -c 1 -b 16 "$WORK/voice.wav" trim 0 2
mkdir -p $(printf "$WORK/voices%s\n" $entries | sed 's|/[^/]*$||' | sort -u)
tee $(printf "$WORK/voices%s " $entries) < "$WORK/voice.wav" > /dev/null

start_x
mkdir -p "$WORK/run"
cd "$WORK/run"
write_hive '"closetimer"=dword:00000001' '"waveplay"=dword:00000001' "\"wavedir\"=\"$WORK/voices\""
at "2026-12-16 12:00:00" "$EXE" /C 2>"$WORK/stderr" &
app=$!
stream=
started=$(date +%s%N)
# The voice's stream: pulsesink first opens a short-lived probe stream of its own to learn the
# server's formats ("pulsesink probe"), which carries the program's name but not the voice's
# properties; that one is passed over.
voice_stream() {
  pactl list sink-inputs 2>/dev/null |
    awk '/^Sink Input #/ {if (block != "" && !probe) printf "%s", block; block = ""; probe = 0}
         /media.name = "pulsesink probe"/ {probe = 1}
         {block = block $0 "\n"}
         END {if (block != "" && !probe) printf "%s", block}' || true
}
while kill -0 $app 2>/dev/null; do
  stream=$(voice_stream)
  [ -n "$stream" ] && break
  [ $(( ($(date +%s%N) - started) / 1000000 )) -lt "$HANG_MS" ] ||
    fail "the program still runs after $HANG_MS ms"
  sleep 0.05
done
[ -n "$stream" ] || fail "no sound stream reached the server while the greeting ran: $(cat "$WORK/stderr")"
clients=$(pactl list clients)
wait $app || fail "exit code $?"
echo "$stream"

# property <pactl list text> <name>: the value of that property, unquoted; nothing when it is not
# there.
property() { sed -n "s/^[[:space:]]*$2 = \"\(.*\)\"$/\1/p" <<<"$1" | head -n1; }
[ "$(property "$stream" application.name)" = "$name" ] ||
  fail "the stream's application.name is '$(property "$stream" application.name)'"
[ "$(property "$stream" application.icon_name)" = "$icon" ] ||
  fail "the stream's application.icon_name is '$(property "$stream" application.icon_name)'"
[ -z "$(property "$stream" media.role)" ] ||
  fail "the stream has the media role '$(property "$stream" media.role)'"
# The client of the stream (the name some mixers show before the stream's own).
client=$(sed -n 's/^[[:space:]]*Client: \([0-9]*\)$/\1/p' <<<"$stream" | head -n1)
[ -n "$client" ] || fail "the stream names no client"
owner=$(awk -v id="Client #$client" '$0 == id {on = 1; next} /^Client #/ {on = 0} on' <<<"$clients")
[ "$(property "$owner" application.name)" = "$name" ] ||
  fail "the stream's client is named '$(property "$owner" application.name)'"
echo PASS
