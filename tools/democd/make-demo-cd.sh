#!/usr/bin/env bash
# Makes the demonstration disc: a folder laid out like the game CD-ROM, "WAVE" with the eight
# voice folders and every voice file the character tables name, each a short WAVE file: the
# greeting line spoken by espeak-ng's Japanese voice where the line is kana, else a short tone
# of the character's own pitch (sox).
#   make-demo-cd.sh <dodivaza_democd> <folder>
# The folder is made anew; an existing folder is replaced only when it is empty or an earlier
# demonstration disc.
set -euo pipefail
tool=$1
out=${2%/}
for program in espeak-ng sox; do
  command -v "$program" >/dev/null || { echo "make-demo-cd: $program is not installed" >&2; exit 1; }
done
marker=DEMO.TXT
if [ -e "$out" ] && [ -n "$(ls -A "$out" 2>/dev/null)" ] && [ ! -f "$out/$marker" ]; then
  echo "make-demo-cd: $out exists and is not a demonstration disc; not replacing it" >&2
  exit 1
fi

tmp=$(mktemp -d "$(dirname "$out")/.demo-cd.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
for folder in EVENT MOVE NIGHT NOON OPEN SBEVT TEL WORK; do
  mkdir -p "$tmp/WAVE/$folder"
done
"$tool" > "$tmp/list"

spoken=0 tones=0
while IFS=$'\t' read -r entry kind text; do
  file="$tmp/WAVE${entry//\\//}"
  if [ "$kind" = speak ]; then
    espeak-ng -v ja -s 150 -w "$file" "$text"
    spoken=$((spoken + 1))
  else
    # Two short notes a fifth apart, one pitch per character (text holds her index).
    low=$((330 + 40 * text))
    sox -q -n -r 22050 -c 1 -b 16 "$file" synth 0.18 sine "$low" synth 0.18 sine "$((low * 3 / 2))" \
      : fade 0.01 0.18 0.03
    tones=$((tones + 1))
  fi
done < "$tmp/list"
rm "$tmp/list"
cat > "$tmp/$marker" <<TEXT
すずらん起動カウンター demonstration disc: the voice files laid out as on the game CD-ROM.
$spoken lines spoken by espeak-ng, $tones short tones.
TEXT

rm -rf "$out"
mv "$tmp" "$out"
trap - EXIT
echo "demonstration disc: $out ($spoken spoken, $tones tones)"
