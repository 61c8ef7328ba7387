#!/usr/bin/env bash
# Every performance figure of the program in one run, each beside its yardstick:
#   - instructions from process start to the first flushed frame of the empty yardstick window, the
#     one-label window, the greeting (voices off and on) and the settings window: exact, the same
#     on any load, the figure to quote (counter-instructions.sh);
#   - greeting window: time to the first frame with its pixels on the screen as a ratio to the
#     empty window's, round by round, its peak and private memory beside the yardsticks', and the
#     first voice's delay (counter-startup.sh);
#   - both windows with 2,000 extra fonts installed beside none: instructions, the greeting's
#     ratio to the empty window (like for like, and with a session bus) and its memory
#     (counter-fonts.sh);
#   - settings window: CPU time while idle with its chooser animation (settings-idle.sh);
#   - a 16 MiB hive: one parse, and the greeting's start with it beside an empty hive (hive-parse.sh);
#     a settings session of open and OK over it: its whole-file writes and reads of the hive, and
#     the settings window's start with it beside an empty hive (settings-hive.sh);
#   - the voice copy dialog: the demonstration disc's copy beside cp -a and sync, and the dialog's
#     answers to a window manager's pings over a slow disc (wave-copy.sh).
# Usage: bench/all.sh [build folder, default build]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(readlink -f "${1:-$here/../build}")
status=0
echo "== instructions to the first frame"
"$here/counter-instructions.sh" "$build/dodivaza" "$build/bench/dodivaza_bench_minimal" || status=1
echo "== greeting window start-up, memory and first voice"
"$here/counter-startup.sh" "$build/dodivaza" "$build/bench/dodivaza_bench_minimal" || status=1
echo "== start-up with 2,000 extra fonts installed"
"$here/counter-fonts.sh" "$build/dodivaza" || status=1
echo "== settings window idle"
"$here/settings-idle.sh" "$build/dodivaza" || status=1
echo "== large hive"
"$here/hive-parse.sh" "$build/dodivaza" "$build/bench/dodivaza_bench_hiveparse" || status=1
"$here/settings-hive.sh" "$build/dodivaza" || status=1
echo "== voice copy"
"$here/wave-copy.sh" "$build" || status=1
exit $status
