#!/usr/bin/env bash
# The history view and the greeting album over a journal of one million launches: the time from
# the menu command to the end of the first paint, median of 5 openings each, against the limit
# of 300 ms. The journal is filled once (three years of launches) and kept in the build folder.
# Usage: bench/journal-view.sh [build folder, default build]
set -euo pipefail
build=$(readlink -f "${1:-build}")
cmake --build "$build" --target dodivaza_bench_journalview dodivaza_journalfill >/dev/null
journal="$build/bench/journal-1m.sqlite3"
if [ ! -s "$journal" ]; then
  echo "filling $journal with 1000000 launches ..."
  rm -f "$journal" "$journal-wal" "$journal-shm"
  "$build/tools/journalfill/dodivaza_journalfill" "$journal" 1000000 1095 2026-12-16 32400
fi
rows=$(sqlite3 "$journal" 'SELECT count(*) FROM launches' 2>/dev/null || echo '?')
history=() album=()
for _ in 1 2 3 4 5; do
  out=$(QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$build/bench/dodivaza_bench_journalview" \
        "$journal" 2026-12-16 2>/dev/null)
  history+=("$(awk '/history view/ { print $3 }' <<<"$out")")
  album+=("$(awk '/greeting album/ { print $3 }' <<<"$out")")
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
verdict() { awk -v v="$1" 'BEGIN { print (v <= 300 ? "ok" : "EXCEEDED") }'; }
h=$(median "${history[@]}"); a=$(median "${album[@]}")
echo "journal rows: $rows"
echo "history view, open to first paint: $h ms (limit 300 ms) $(verdict "$h")"
echo "greeting album, open to first paint: $a ms (limit 300 ms) $(verdict "$a")"
