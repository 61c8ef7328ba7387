#!/usr/bin/env bash
# Started where no desktop can be had, the program says so in one line and ends with exit code 0,
# in both modes, whether no display is named or the named one cannot be reached.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
ulimit -c 0
for mode in "/C" ""; do
  for display in "" ":97"; do
    set +e
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$EXE" $mode > out.txt 2> err.txt
    rc=$?
    set -e
    [ "$rc" = 0 ] || fail "mode '$mode' display '$display': exit code $rc"
    [ "$(wc -l < err.txt)" = 1 ] || { cat err.txt; fail "mode '$mode' display '$display': not one line"; }
    grep -q "no display available" err.txt || fail "unclear message: $(cat err.txt)"
    [ ! -s out.txt ] || fail "output on stdout"
  done
done
[ ! -e RUNTALLY ] || fail "a launch was counted without a window"
echo PASS
