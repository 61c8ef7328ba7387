#!/usr/bin/env bash
# Instruction count of the greeting window's own work, for catching regressions exactly: callgrind
# counts instructions only inside the window's constructor (settings, clock, character pick),
# its creation handler (history, texts, drawing; this includes loading the font it draws with)
# and the toolkit's paint-and-flush of the window, not the toolkit's start-up before main reaches
# the window. The same binary, inputs and environment give the same count on any load.
# Usage: bench/counter-instructions.sh <dodivaza>
set -euo pipefail
exe=$(readlink -f "$1")
command -v valgrind >/dev/null || { echo "counter-instructions: valgrind is missing" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/dodivaza-cg-XXXXXX")
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 TZ=Asia/Tokyo
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir -p "$XDG_CONFIG_HOME/Vanto" "$XDG_RUNTIME_DIR" "$work/run"
chmod 700 "$XDG_RUNTIME_DIR"
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n"closetimer"=dword:00000001\r\n' \
  > "$XDG_CONFIG_HOME/Vanto/HKCU.reg"
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
cd "$work/run"
faketime_lib=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n1)
# A fixed moment, so that the same greeting is chosen every time.
LD_PRELOAD="$faketime_lib" FAKETIME="2026-12-16 12:00:00" FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 \
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.%p" --collect-atstart=no \
  --toggle-collect='TfrmCount::TfrmCount*' --toggle-collect='TfrmCount::FormCreate*' \
  --toggle-collect='QWidgetRepaintManager::paintAndFlush*' "$exe" /C 2>/dev/null
total=0
for f in "$work"/cg.*; do
  grep -q "^cmd: .*dodivaza" "$f" || continue
  n=$(awk '/^summary:/ {print $2}' "$f")
  [ "${n:-0}" -gt "$total" ] && total=$n
done
[ "$total" -gt 0 ] || { echo "counter-instructions: nothing counted" >&2; exit 2; }
printf '  greeting window own work: %d instructions (%.1f million)\n' "$total" "$(echo "$total / 1000000" | bc -l)"
