#!/usr/bin/env bash
# Starts the program in settings mode with the program folder as current folder.
# Usage: tools/run-settings.sh <dodivaza>
set -euo pipefail
exe=$(readlink -f "$1")
if [ -w "$(dirname "$exe")" ]; then
  folder=$(dirname "$exe")
else
  folder="${XDG_DATA_HOME:-$HOME/.local/share}/Vanto/すずらん起動カウンター"
  mkdir -p "$folder"
fi
cd "$folder"
exec "$exe"
