#!/bin/bash
# The program's layers, drawn from its includes. From the bottom up:
#   logic     core/, content/, platform/*.h|cpp (the service interfaces) and every <feature>/logic/:
#             plain C++, no Qt, includes only logic;
#   backends  platform/linux/: the services' real backends; include logic and each other;
#   windows   controls/, sprites/ and every feature folder outside its logic/: include logic and
#             windows, never a backend;
#   app       app/: the start-up, the only folder that knows every other.
# Prints each include that runs from a lower layer to a higher one, and each file in a window
# folder that uses no Qt (it belongs in the feature's logic/); exits 1 if there is any.
set -u
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root" || exit 2

layer_of() { # path -> logic | backends | windows | app | other
    case $1 in
    app/*) echo app ;;
    platform/linux/*) echo backends ;;
    core/* | content/* | platform/* | */logic/*) echo logic ;;
    controls/* | sprites/* | counter/* | settings/* | voice/* | profile/* | journal/*) echo windows ;;
    ui_*.h) echo windows ;; # forms compiled by uic
    *) echo other ;;
    esac
}

allowed() { # from-layer to-layer
    case $1:$2 in
    logic:logic | backends:logic | backends:backends | windows:logic | windows:windows) return 0 ;;
    app:*) return 0 ;;
    *) return 1 ;;
    esac
}

faults=0
files=$(find app core content platform controls sprites counter settings voice profile journal \
    -name '*.h' -o -name '*.cpp' | sort)
[ -n "$files" ] || { echo "no sources under $root"; exit 2; }
for f in $files; do
    from=$(layer_of "$f")
    while IFS= read -r inc; do
        to=$(layer_of "$inc")
        [ "$to" = other ] && { echo "$f includes $inc, which is in no layer"; faults=$((faults + 1)); continue; }
        allowed "$from" "$to" || { echo "$f ($from) includes $inc ($to)"; faults=$((faults + 1)); }
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$f" | grep -v '\.moc$')
    if [ "$from" = logic ] && grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$f"; then
        echo "$f is logic but includes Qt"
        faults=$((faults + 1))
    fi
    if [ "$from" = windows ] && ! grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*(<Q|"ui_|"(controls|sprites|counter|settings|voice|profile|journal)/[a-z]+\.h")' "$f"; then
        echo "$f is in a window folder but uses no Qt: its place is the feature's logic/"
        faults=$((faults + 1))
    fi
done
echo "$(echo "$files" | wc -l) files checked, $faults faults"
[ "$faults" = 0 ]
