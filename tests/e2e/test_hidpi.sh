#!/usr/bin/env bash
# On high-density screens (QT_SCALE_FACTOR 2 and 1.5) the three windows keep their layout, grown
# by the factor, and the pixel-art pictures are scaled by nearest neighbour: at 2 the characters
# of the greeting are exactly the pictures of scale 1 with every pixel doubled, and the chooser's
# and the profile viewer's characters and the windows' backgrounds consist of 2 x 2 blocks of one
# colour; at 1.5 the characters show no colour that scale 1 does not have (nothing blended).
# The pictures come from tools/screenshots.sh, which shows each window at the same moment.
source "$(dirname "$0")/lib.sh"
shots=$(readlink -f "$(dirname "$0")/../../tools/screenshots.sh")
cd "$WORK"
for scale in 1 2 1.5; do
  QT_SCALE_FACTOR=$scale "$shots" "$EXE" "x$scale" >/dev/null || fail "no pictures at scale $scale"
done

size() { identify -format '%w %h' "$1"; }
# crop <picture> <scale> <w>x<h>+<x>+<y> <out>: a region given in window (logical) pixels.
crop() {
  local g
  g=$(awk -v s="$2" -v r="$3" 'BEGIN { split(r, a, /[x+]/)
    printf "%dx%d+%d+%d", a[1] * s, a[2] * s, a[3] * s, a[4] * s }')
  convert "$1" -crop "$g" +repage "$4"
}
differs() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# blocks <picture>: the number of pixels that differ from their 2 x 2 block's first pixel.
blocks() {
  convert "$1" -sample 50% -sample 200% "$WORK/blocks.png"
  differs "$1" "$WORK/blocks.png"
}
colours() { convert "$1" -format %c histogram:info:- | grep -o '#[0-9A-F]\{6\}' | sort -u; }

# The layout: every window exactly the factor larger.
for window in counter settings profile; do
  read -r w h <<<"$(size "x1/$window.png")"
  for scale in 2 1.5; do
    expected=$(awk -v s="$scale" -v w="$w" -v h="$h" \
      'BEGIN { printf "%d %d", w * s + 0.5, h * s + 0.5 }')
    [ "$(size "x$scale/$window.png")" = "$expected" ] ||
      fail "$window at scale $scale is $(size "x$scale/$window.png"), not $expected"
  done
done

# The greeting's characters, clear of the speech bubbles (drawn smooth, as they should be): the
# right character mirrored at the left-hand place, the left one at the right-hand place.
for region in 40x86+0+6 38x86+378+6; do
  crop x1/counter.png 1 "$region" one.png
  crop x2/counter.png 2 "$region" two.png
  convert one.png -sample 200% doubled.png
  [ "$(differs two.png doubled.png)" = 0 ] ||
    fail "the greeting's character at $region is not scale 1 doubled at scale 2"
  crop x1.5/counter.png 1.5 "$region" oneandhalf.png
  blended=$(comm -13 <(colours one.png) <(colours oneandhalf.png) | wc -l)
  [ "$blended" = 0 ] ||
    fail "the greeting's character at $region has $blended blended colours at 1.5"
done

# The chooser's right character and the profile viewer's character: the figure inside the
# button (the glyph's edges hold the focus frame), and a strip of each window's background.
# Both windows put a menu bar above their fixed client area (352 and 192 pixels high).
read -r _ h <<<"$(size x1/settings.png)"
menu=$((h - 352))
crop x2/settings.png 2 "48x80+57+$((menu + 25))" chooser.png
[ "$(blocks chooser.png)" = 0 ] || fail "the chooser's character is not drawn in whole pixels"
crop x2/settings.png 2 "4x352+0+$menu" back.png
[ "$(blocks back.png)" = 0 ] || fail "the settings window's background is not drawn in whole pixels"
read -r _ h <<<"$(size x1/profile.png)"
menu=$((h - 192))
crop x2/profile.png 2 "48x80+29+$((menu + 41))" girl.png
[ "$(blocks girl.png)" = 0 ] || fail "the profile viewer's character is not drawn in whole pixels"
crop x2/profile.png 2 "4x192+0+$menu" back.png
[ "$(blocks back.png)" = 0 ] || fail "the profile viewer's background is not drawn in whole pixels"
echo PASS
