#!/usr/bin/env bash
# The voice copy dialog installing every voice file of the demonstration disc (285 files), with
# the real file service, OK pressed by the program (dodivaza_bench_wavecopy):
#   - its time from OK to the dialog's close against `cp -a` of the disc's WAVE folder followed by
#     `sync`, median of the rounds, both into an empty folder on the build folder's file system
#     (a disk, where /tmp may be a RAM disk): limit 4 times;
#   - the dialog's answers to a window manager: over a disc that takes 20 ms to open each file (a
#     shim loaded with LD_PRELOAD), in a private virtual X server, pinged with _NET_WM_PING every
#     50 ms from the dialog's map to its close (dodivaza_wmping); the longest wait for an answer,
#     a ping left unanswered counting with its age: limit 100 ms, over a copy of at least 5 s.
# Prints the figures with ok or EXCEEDED. Exit status 1 when a limit is exceeded, 2 when the
# measurement failed. The disc is made once and kept in the build folder.
# Usage: bench/wave-copy.sh [build folder, default build] [rounds, default 5]
source "$(dirname "$0")/lib.sh"
build=$(readlink -f "${1:-$BENCH_SOURCE/build}")
rounds=${2:-5}
bench_need Xvfb cp sync
cmake --build "$build" --target dodivaza_bench_wavecopy dodivaza_wmping dodivaza_slowopen \
  dodivaza_democd >/dev/null
disc="$build/bench/demo-cd"
[ -d "$disc/WAVE" ] ||
  "$BENCH_SOURCE/tools/democd/make-demo-cd.sh" "$build/tools/democd/dodivaza_democd" "$disc" >/dev/null
files=$(find "$disc/WAVE" -type f | wc -l)
dest="$build/bench/wave-copy-work"
trap 'rm -rf "$dest"; bench_cleanup' EXIT
copier="$build/bench/dodivaza_bench_wavecopy"

# fresh: an empty destination folder, with nothing of an earlier round left to write back.
fresh() { rm -rf "$dest"; mkdir -p "$dest"; sync; }
now_us() { local t=$EPOCHREALTIME; echo "${t/./}"; }

cp_ms=() dialog_ms=()
for _ in $(seq "$rounds"); do
  fresh
  start=$(now_us)
  cp -a "$disc/WAVE" "$dest/WAVE"
  sync
  cp_ms+=("$(awk -v d=$(($(now_us) - start)) 'BEGIN {printf "%.1f", d / 1000}')")
  fresh
  read -r _ ms _ result < <(QT_QPA_PLATFORM=offscreen "$copier" "$disc" "$dest/WAVE" 2>/dev/null)
  [ "$result" = 1 ] || { echo "wave-copy: the dialog ended with $result" >&2; exit 2; }
  copied=$(find "$dest/WAVE" -type f | wc -l)
  [ "$copied" = "$files" ] || { echo "wave-copy: $copied of $files files copied" >&2; exit 2; }
  dialog_ms+=("$ms")
done
cp_median=$(printf '%s\n' "${cp_ms[@]}" | median)
dialog_median=$(printf '%s\n' "${dialog_ms[@]}" | median)
echo "copy of the demonstration disc ($files files), $rounds rounds:"
bench_show "cp -a and sync, median (rounds: ${cp_ms[*]})" "$cp_median" ms
bench_show "copy dialog, OK to close, median (rounds: ${dialog_ms[*]})" "$dialog_median" ms
bench_check "copy dialog / cp -a and sync" \
  "$(awk -v a="$dialog_median" -v b="$cp_median" 'BEGIN {printf "%.2f", a / b}')" 4

bench_start_x
fresh
"$build/bench/dodivaza_wmping" "WAVEファイルのコピー" 50 20000 > "$BENCH_WORK/pings" &
pinger=$!
sleep 0.2
read -r _ ms _ result < <(DODIVAZA_SLOW_FOLDER="$disc" DODIVAZA_SLOW_MS=20 \
  LD_PRELOAD="$build/bench/dodivaza_slowopen.so" QT_QPA_PLATFORM=xcb "$copier" "$disc" \
  "$dest/WAVE" 2>/dev/null)
wait "$pinger" || { echo "wave-copy: the pings saw no dialog" >&2; exit 2; }
[ "$result" = 1 ] || { echo "wave-copy: the slowed dialog ended with $result" >&2; exit 2; }
read -r _ sent _ answered _ longest _ watched < "$BENCH_WORK/pings"
echo "copy from a disc that takes 20 ms to open each file, pinged every 50 ms:"
bench_show "copy, OK to close" "$ms" ms
bench_show "pings sent / answered while the dialog was mapped ($watched ms)" "$sent/$answered"
awk -v m="$ms" 'BEGIN {exit !(m >= 5000)}' ||
  { echo "wave-copy: the slowed copy took only $ms ms" >&2; exit 2; }
bench_check "longest wait for a ping's answer" "$longest" 100 ms
exit "$BENCH_VERDICT"
