#!/usr/bin/env bash
# The look of the greeting window at a fixed moment: noon on 16 December 2026 with one launch
# counted the morning before, voices off, the standard characters. The window's picture must
# equal tests/support/look/greeting.png pixel for pixel (ImageMagick's compare, AE 0), so that no
# change of fonts, pictures or placing goes unnoticed. With LOOK_OUT set to a folder, the script
# writes the picture there instead of comparing (to renew the reference after a wanted change).
source "$(dirname "$0")/lib.sh"
reference=$(readlink -f "$(dirname "$0")/../support/look")
start_x
mkdir -p "$WORK/run"
cd "$WORK/run"
write_hive '"closetimer"=dword:00000001'
at "2026-12-15 08:00:00" "$EXE" /C >/dev/null 2>&1 || fail "the first launch failed"
write_hive '"closetimer"=dword:00000030'

at "2026-12-16 12:00:00" "$EXE" /C >/dev/null 2>&1 &
app=$!
win=$(settled_window '^すずらん起動カウンター$')
steady_shot "$WORK/greeting.png" -window "$win"
kill $app 2>/dev/null || true
wait $app 2>/dev/null || true

if [ -n "${LOOK_OUT:-}" ]; then
  cp "$WORK/greeting.png" "$LOOK_OUT/greeting.png"
  echo "written: $LOOK_OUT/greeting.png"
  exit 0
fi
changed=$(compare -metric AE "$reference/greeting.png" "$WORK/greeting.png" null: 2>&1 || true)
[ "$changed" = 0 ] || fail "the greeting differs from tests/support/look/greeting.png in $changed pixels"
echo PASS
