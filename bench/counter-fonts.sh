#!/usr/bin/env bash
# The start with many fonts installed: the greeting and the settings window with no extra fonts
# and with N extra font files (2,000 unless told), each through a private FONTCONFIG_FILE that
# includes the system's configuration and adds a folder of N symbolic links to real font files,
# with a private font cache built before measuring. The font files are Debian's Noto packages
# (BENCH_FONT_PACKAGES), downloaded with apt-get and unpacked into the build folder once, so that
# the machine's own fonts stay as they are; FONT_FILES names another folder of font files.
# Figures, at both counts: instructions to the first flushed frame (counter-instructions.sh), the
# greeting's wall-clock ratio to the empty window and its private memory above it
# (counter-startup.sh, ROUNDS rounds, 41 unless told), the ratio against an empty window with the
# same session-bus treatment, and both with a session bus running.
# Limits at N: greeting instructions at most 1.10 times its own with no extra fonts; greeting / empty
# window (like for like) at most 1.25; private memory at most 1.5 MiB above the empty window's;
# settings window instructions at most 1.25 times its own with none.
# Usage: bench/counter-fonts.sh <dodivaza> [extra fonts, default 2000]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$(readlink -f "$1")
extra=${2:-2000}
rounds=${ROUNDS:-41}
build=$(dirname "$exe")
minimal=$build/bench/dodivaza_bench_minimal
BENCH_FONT_PACKAGES=${BENCH_FONT_PACKAGES:-fonts-noto-core fonts-noto-extra fonts-noto-ui-core fonts-noto-ui-extra fonts-noto-mono}
files=${FONT_FILES:-$build/bench/font-files}
work=$(mktemp -d "${TMPDIR:-/tmp}/dodivaza-fonts-XXXXXX")
bus=
trap '[ -n "$bus" ] && kill "$bus" 2>/dev/null; rm -rf "$work"' EXIT

if [ -z "${FONT_FILES:-}" ] && [ ! -d "$files" ]; then
  mkdir -p "$files.tmp"
  (cd "$files.tmp" && apt-get download $BENCH_FONT_PACKAGES >/dev/null &&
    for deb in *.deb; do dpkg-deb -x "$deb" root; done && rm -f ./*.deb) ||
    { echo "counter-fonts: the font packages could not be downloaded" >&2; exit 2; }
  mv "$files.tmp" "$files"
fi
find "$files" -type f \( -name '*.ttf' -o -name '*.otf' -o -name '*.ttc' \) | sort > "$work/list"
[ "$(wc -l < "$work/list")" -ge "$extra" ] ||
  { echo "counter-fonts: fewer than $extra font files under $files" >&2; exit 2; }

# farm <n> [name]: a font configuration with n extra fonts and its cache, built; prints its file.
farm() {
  local n=$1 dir="$work/farm-${2:-$1}" i=0 file
  mkdir -p "$dir/links" "$dir/cache"
  head -n "$n" "$work/list" | while read -r file; do
    i=$((i + 1)); ln -s "$file" "$dir/links/$i-$(basename "$file")"
  done
  cat > "$dir/fonts.conf" <<XML
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$dir/cache</cachedir>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
  <dir>$dir/links</dir>
</fontconfig>
XML
  HOME="$dir" FONTCONFIG_FILE="$dir/fonts.conf" fc-cache "$dir/links" >/dev/null
  echo "$dir/fonts.conf"
}
value() { sed -n "s/^  $1 *\\([0-9.]*\\).*/\\1/p" "$2" | head -n1; }

for n in 0 "$extra"; do
  conf=$(farm "$n")
  FONTCONFIG_FILE=$conf "$here/counter-instructions.sh" "$exe" "$minimal" > "$work/instr-$n" || true
  FONTCONFIG_FILE=$conf "$here/counter-startup.sh" "$exe" "$minimal" "$rounds" > "$work/wall-$n" || true
  FONTCONFIG_FILE=$conf BENCH_YARDSTICK_BUS=same \
    "$here/counter-startup.sh" "$exe" "$minimal" "$rounds" > "$work/same-$n" || true
done
bus_address=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$work/bus.pid" | head -n1)
bus=$(cat "$work/bus.pid")
FONTCONFIG_FILE=$(farm "$extra" bus) DBUS_SESSION_BUS_ADDRESS=$bus_address \
  "$here/counter-startup.sh" "$exe" "$minimal" "$rounds" > "$work/bus-$extra" || true

source "$here/lib.sh"
greeting() { value 'greeting, voices off' "$work/instr-$1"; }
settings() { value 'settings window' "$work/instr-$1"; }
ratio() { value 'greeting \/ empty window, per round' "$1"; }
memory() { value "greeting: private memory above the empty window's" "$1"; }
echo "fonts: none and $extra extra (instructions in millions, to the first flushed frame)"
for n in 0 "$extra"; do
  bench_show "greeting instructions, $n extra" "$(greeting $n)" M
  bench_show "settings window instructions, $n extra" "$(settings $n)" M
  bench_show "greeting / empty window, $n extra (empty window as is)" "$(ratio "$work/wall-$n")"
  bench_show "greeting / empty window, $n extra (same bus treatment)" "$(ratio "$work/same-$n")"
  bench_show "greeting: private memory above the empty window's, $n extra" "$(memory "$work/same-$n")" kB
done
bench_show "greeting / empty window, $extra extra, session bus running" "$(ratio "$work/bus-$extra")"
bench_check "greeting instructions, $extra extra / none" \
  "$(awk -v a="$(greeting "$extra")" -v b="$(greeting 0)" 'BEGIN {printf "%.3f", a / b}')" 1.10
bench_check "greeting / empty window, $extra extra (like for like)" "$(ratio "$work/same-$extra")" 1.25
bench_check "greeting: private memory above the empty window's, $extra extra" \
  "$(memory "$work/same-$extra")" 1536 kB
bench_check "settings window instructions, $extra extra / none" \
  "$(awk -v a="$(settings "$extra")" -v b="$(settings 0)" 'BEGIN {printf "%.3f", a / b}')" 1.25
exit $BENCH_VERDICT
