#!/bin/bash
# The logic tests link no toolkit and no desktop library. Each test binary named after the build
# folder (every GoogleTest binary outside the backends' and the start-up's tests) is looked up in
# the build's link graph (build.ninja, the libraries its link step is given, directly or through
# the libraries it links); the linker would drop a library whose code the test does not call, so
# the binary itself cannot tell. Qt, fontconfig, xcb, GLib/GIO and GStreamer are the backends'.
# Prints each such library and its test; exits 1 if there is any, 2 if the graph cannot be read.
# Usage: test_logic_links.sh <build folder> <test binary>...
set -u
build=$(cd "${1:?build folder}" && pwd) || exit 2
shift
[ -f "$build/build.ninja" ] || { echo "no build.ninja in $build (the check reads Ninja's graph)"; exit 2; }
[ $# -gt 0 ] || { echo "no test binaries given"; exit 2; }
faults=0
for binary in "$@"; do
    target=${binary#"$build"/}
    libraries=$(awk -v out="$target" '
        index($0, "build " out " ") == 1 || index($0, "build " out ":") == 1 { found = 1; next }
        found && /^$/ { exit }
        found && $1 == "LINK_LIBRARIES" { for (i = 3; i <= NF; i++) print $i }
        END { if (!found) exit 3 }' "$build/build.ninja") || { echo "$target: no link step found"; exit 2; }
    while IFS= read -r library; do
        echo "$(basename "$target") links $library"
        faults=$((faults + 1))
    done < <(echo "$libraries" | grep -E '(^|/)lib(Qt[0-9]|fontconfig|xcb|gio-|glib-|gobject-|gstreamer-)|Qt[0-9]::')
done
echo "$# logic tests checked, $faults toolkit or desktop libraries linked"
[ "$faults" = 0 ]
