#!/usr/bin/env bash
# Instruction count of the greeting window's own work, for catching regressions exactly: callgrind
# counts instructions only inside the window's constructor (settings, clock, character pick),
# its creation handler (history, texts, drawing; this includes loading the font it draws with)
# and the toolkit's paint-and-flush of the window, not the toolkit's start-up before main reaches
# the window. The same binary, inputs and environment give the same count on any load.
# Usage: bench/counter-instructions.sh <dodivaza>
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/lib.sh" # a private HOME, X server and faked clock, as the tests use
command -v valgrind >/dev/null || { echo "counter-instructions: valgrind is missing" >&2; exit 2; }
start_x
write_hive '"closetimer"=dword:00000001'
mkdir -p "$WORK/run" && cd "$WORK/run"
# A fixed moment, so that the same greeting is chosen every time.
at "2026-12-16 12:00:00" valgrind --tool=callgrind --callgrind-out-file="$WORK/cg.%p" \
  --collect-atstart=no --toggle-collect='TfrmCount::TfrmCount*' \
  --toggle-collect='TfrmCount::FormCreate*' \
  --toggle-collect='QWidgetRepaintManager::paintAndFlush*' "$EXE" /C 2>/dev/null
total=0
for f in "$WORK"/cg.*; do
  grep -q "^cmd: .*dodivaza" "$f" || continue
  n=$(awk '/^summary:/ {print $2}' "$f")
  [ "${n:-0}" -gt "$total" ] && total=$n
done
[ "$total" -gt 0 ] || { echo "counter-instructions: nothing counted" >&2; exit 2; }
awk -v n="$total" 'BEGIN {printf "  greeting window own work: %d instructions (%.1f million)\n", n, n / 1e6}'
