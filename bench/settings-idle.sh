#!/usr/bin/env bash
# CPU time of the settings window while it sits idle with its two chooser buttons blinking.
# Starts the program in settings mode in a private virtual X server, lets it settle, then reads
# the process's user + system CPU time over the measuring period and prints it as a share of one
# core. Usage: bench/settings-idle.sh <dodivaza> [seconds, default 20]
set -euo pipefail
exe=$(readlink -f "$1")
seconds=${2:-20}
work=$(mktemp -d "${TMPDIR:-/tmp}/dodivaza-bench-XXXXXX")
xvfb=
app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/run"
chmod 700 "$XDG_RUNTIME_DIR"

Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset 5>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

cd "$work/run"
"$exe" &
app=$!
for _ in $(seq 200); do
  xdotool search --onlyvisible --name '^すずらん起動カウンターの設定$' >/dev/null 2>&1 && break
  sleep 0.05
done
sleep 2 # start-up work is not part of the idle load

ticks() { awk '{print $14 + $15}' "/proc/$app/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
start=$(date +%s.%N)
sleep "$seconds"
after=$(ticks)
end=$(date +%s.%N)
awk -v t=$((after - before)) -v hz="$hz" -v s="$start" -v e="$end" 'BEGIN {
  cpu = t / hz; wall = e - s
  printf "settings window idle: %.2f s CPU in %.1f s = %.2f %% of one core\n", cpu, wall, 100 * cpu / wall
}'
