#!/usr/bin/env bash
# Every performance figure of the program in one run, each beside its yardstick:
#   - greeting window: start to first frame and peak memory, each as a ratio to a minimal Qt
#     Widgets program in the same virtual X server, the first voice's delay, and the time to the
#     first frame with the greeting's pixels on the screen, voices off and on (counter-startup.sh);
#   - settings window: CPU time while idle with its chooser animation (settings-idle.sh);
#   - greeting window: instructions of its own work, exact, for regressions (counter-instructions.sh);
#   - a 16 MiB hive: one parse, and the greeting's start with it beside an empty hive (hive-parse.sh).
# Usage: bench/all.sh [build folder, default build]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(readlink -f "${1:-$here/../build}")
status=0
echo "== greeting window start-up, memory and first voice"
"$here/counter-startup.sh" "$build/dodivaza" "$build/bench/dodivaza_bench_minimal" || status=1
echo "== settings window idle"
"$here/settings-idle.sh" "$build/dodivaza" || status=1
echo "== greeting window instructions"
"$here/counter-instructions.sh" "$build/dodivaza" || status=1
echo "== large hive"
"$here/hive-parse.sh" "$build/dodivaza" "$build/bench/dodivaza_bench_hiveparse" || status=1
exit $status
