#!/bin/bash
# The program's layers, drawn from its includes. From the bottom up:
#   logic     core/, content/, platform/*.h|cpp (the service interfaces) and every <feature>/logic/:
#             plain C++, no Qt, includes only logic;
#   backends  every folder under platform/: the services' real backends, platform/qt/ those made
#             alike on every system, platform/<system>/ a system's own; include logic and
#             backends, and platform/qt/ includes no system's folder;
#   windows   controls/, sprites/ and every feature folder outside its logic/: include logic and
#             windows, never a backend;
#   app       app/: the start-up, the only folder that knows every other.
# Prints each include that runs from a lower layer to a higher one, and each file in a window
# folder that uses no Qt (it belongs in the feature's logic/); exits 1 if there is any.
# With --planted, tests itself instead: a copy of the tree passes, and each copy with one wrong
# include planted in it fails.
set -u
folders="app core content platform controls sprites counter settings voice profile journal"

if [ "${1:-}" = --planted ]; then
    root=${2:-$(cd "$(dirname "$0")/../.." && pwd)}
    work=$(mktemp -d) || exit 2
    trap 'rm -rf "$work"' EXIT
    fails=0
    # plant <name> <file> <line>: a copy of the tree with line added to file must fail.
    plant() {
        rm -rf "$work/tree" && mkdir "$work/tree" || exit 2
        (cd "$root" && find $folders \( -name '*.h' -o -name '*.cpp' \) -print0 | tar --null -T - -cf -) |
            tar -x -C "$work/tree" || exit 2
        if [ -n "$2" ]; then
            mkdir -p "$work/tree/$(dirname "$2")" && echo "$3" >>"$work/tree/$2"
        fi
    }
    check() { # name expected-status
        bash "$0" "$work/tree" >"$work/out" 2>&1
        local status=$?
        if [ "$status" != "$2" ]; then
            echo "$1: exit $status, not $2"; cat "$work/out"; fails=$((fails + 1))
        else
            echo "$1: $(tail -1 "$work/out")"
        fi
    }
    plant clean "" "" && check "the tree as it is" 0
    plant win platform/win/winmessageboxes.h '#include "platform/messageboxes.h"'
    echo '#include "platform/win/winmessageboxes.h"' >>"$work/tree/counter/frmcount.cpp"
    check "a window including another system's backend" 1
    plant linux counter/frmcount.cpp '#include "platform/linux/x11windowmanager.h"'
    check "a window including a Linux backend" 1
    plant qt settings/frmmain.cpp '#include "platform/qt/qtdrives.h"'
    check "a window including a portable backend" 1
    plant portable platform/qt/qtdrives.cpp '#include "platform/linux/linuxmounts.h"'
    check "a portable backend including a Linux one" 1
    plant upward platform/linux/realclock.cpp '#include "counter/frmcount.h"'
    check "a backend including a window" 1
    plant qtlogic core/mode.cpp '#include <QString>'
    check "logic including Qt" 1
    [ "$fails" = 0 ]
    exit
fi

root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root" || exit 2

layer_of() { # path -> logic | backends | windows | app | other
    case $1 in
    app/*) echo app ;;
    platform/*/*) echo backends ;;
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
files=$(find $folders -name '*.h' -o -name '*.cpp' | sort)
[ -n "$files" ] || { echo "no sources under $root"; exit 2; }
for f in $files; do
    from=$(layer_of "$f")
    while IFS= read -r inc; do
        to=$(layer_of "$inc")
        [ "$to" = other ] && { echo "$f includes $inc, which is in no layer"; faults=$((faults + 1)); continue; }
        allowed "$from" "$to" || { echo "$f ($from) includes $inc ($to)"; faults=$((faults + 1)); }
        case $f:$inc in
        platform/qt/*:platform/qt/*) ;;
        platform/qt/*:platform/*/*) echo "$f (portable) includes $inc, a system's own backend"; faults=$((faults + 1)) ;;
        esac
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
