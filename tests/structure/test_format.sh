#!/bin/bash
# Every C++ file of the tree is as clang-format writes it (the style is .clang-format at the
# root). Prints each file that differs; exits 1 if there is any.
set -u
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root" || exit 2
command -v clang-format > /dev/null || { echo "clang-format is not installed"; exit 2; }
files=$(git ls-files '*.cpp' '*.h' 2> /dev/null || find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
[ -n "$files" ] || { echo "no sources under $root"; exit 2; }
differ=0
for f in $files; do
    clang-format --style=file "$f" | cmp -s - "$f" || { echo "$f differs from clang-format's layout"; differ=$((differ + 1)); }
done
echo "$(echo "$files" | wc -l) files checked, $differ differ"
[ "$differ" = 0 ]
