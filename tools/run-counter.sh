#!/usr/bin/env bash
# Starts the program in counter mode with the program folder as current folder.
# With no display, runs it in a virtual X server and saves a screenshot of the greeting window.
# Usage: tools/run-counter.sh <dodivaza> [screenshot.png]
set -euo pipefail
exe=$(readlink -f "$1")
shot=$(readlink -f "${2:-counter.png}")
# The program folder: the executable's folder when writable, else the per-user data folder.
if [ -w "$(dirname "$exe")" ]; then
  folder=$(dirname "$exe")
else
  folder="${XDG_DATA_HOME:-$HOME/.local/share}/Vanto/すずらん起動カウンター"
  mkdir -p "$folder"
fi
cd "$folder"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" /C
fi

# No display: a virtual one, and a picture of the window while it is up.
Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp -noreset 4>"$folder/.xvfb-display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$folder/.xvfb-display"' EXIT
for _ in $(seq 100); do [ -s "$folder/.xvfb-display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$folder/.xvfb-display")"
"$exe" /C &
app=$!
win=
for _ in $(seq 300); do
  kill -0 $app 2>/dev/null || break
  win=$(xdotool search --onlyvisible --name '^すずらん起動カウンター$' 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
if [ -n "$win" ]; then
  sleep 0.5
  geometry=$(xwininfo -id "$win" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print w"x"h"+"x"+"y}')
  import -window root -crop "$geometry" "$shot"
  echo "Saved a screenshot of the counter window to $shot"
fi
wait $app
echo "Launch counted in $folder/RUNTALLY"
