#!/bin/bash
# The autostart entries the program writes, started as desktops start them: GLib's launcher
# (gio launch; xfce4-session reads Exec with GLib's parser too), dex and pyxdg's autostart as
# openbox runs it. Every start
# must count the launch in the RUNTALLY of the folder the entry starts the program in, for an
# ordinary path and for "pre fix 'q' 100%" with a Japanese folder: a build tree's entry and an
# installed program's (through its launcher), per user and in the all-users folder.
# Needs DODIVAZA_WRITEENTRY (dodivaza_e2e_writeentry) and DODIVAZA_INSTALLENTRIES.
source "$(dirname "$0")/lib.sh"
SRC=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(dirname "$EXE")
OPENBOX_AUTOSTART=/usr/lib/x86_64-linux-gnu/openbox-xdg-autostart
for tool in gio dex "$OPENBOX_AUTOSTART" "$DODIVAZA_WRITEENTRY" "$DODIVAZA_INSTALLENTRIES"; do
  command -v "$tool" >/dev/null || fail "$tool is missing (make deps installs dex, openbox, python3-xdg)"
done
USER_ENTRY="$XDG_CONFIG_HOME/autostart/すずらん起動カウンター.desktop"
ALL_ENTRY="$XDG_CONFIG_DIRS/autostart/すずらん起動カウンター.desktop"
start_x
write_hive '"closetimer"=dword:00000001'

# copy_program <bin folder>: the program and its modules there.
copy_program() {
  mkdir -p "$1"
  cp "$EXE" "$BUILD"/dodivaza_*.so "$1/"
}

# counted <history>: the launches RUNTALLY holds (its count is the next launch's number; 0
# without a history).
counted() { if [ -f "$1" ]; then echo $(($(le32 "$1" 4) - 1)); else echo 0; fi; }

# wait_counted <history> <count> <what>: waits until the history holds count launches and the
# program that counted it has ended.
wait_counted() {
  for _ in $(seq 600); do [ "$(counted "$1")" = "$2" ] && break; sleep 0.1; done
  [ "$(counted "$1")" = "$2" ] || fail "$3: the launch was not counted in $1 (it holds $(counted "$1"))"
  for _ in $(seq 600); do
    local running=
    for p in $(pgrep -x dodivaza || true); do
      [[ "$(readlink "/proc/$p/exe" 2>/dev/null || true)" == "$WORK"/* ]] && running=$p
    done
    [ -z "$running" ] && return 0
    sleep 0.1
  done
  fail "$3: the greeting did not end"
}

# all_launchers <entry> <history> <what>: starts the entry with every launcher in turn.
all_launchers() {
  local entry=$1 history=$2 what=$3 n
  desktop-file-validate "$entry" || fail "$what: desktop-file-validate rejects $(cat "$entry")"
  grep '^Exec=' "$entry" | grep -q '[%\\]' && fail "$what: $(grep '^Exec=' "$entry")"
  n=$(counted "$history")
  (cd / && gio launch "$entry") || fail "$what: gio refuses the entry"
  wait_counted "$history" $((n += 1)) "$what, gio launch"
  (cd / && dex -a >/dev/null) || fail "$what: dex -a fails"
  wait_counted "$history" $((n += 1)) "$what, dex -a"
  (cd / && "$OPENBOX_AUTOSTART" >/dev/null) || fail "$what: openbox's autostart fails"
  wait_counted "$history" $((n += 1)) "$what, pyxdg (openbox)"
}

# 1. A build tree's entry: the program in its own folder.
for folder in "$WORK/tree/plain" "$WORK/tree/pre fix 'q' 100%/すずらん起動カウンター"; do
  copy_program "$folder"
  "$DODIVAZA_WRITEENTRY" "$USER_ENTRY" "$folder/dodivaza" "$folder" || fail "no entry for $folder"
  all_launchers "$USER_ENTRY" "$folder/RUNTALLY" "the build tree $folder"
done

# 2. An installed program's entry: the launcher the install step writes, which enters the
# program folder of whoever logs in; per user, then in the all-users folder alone.
for prefix in "$WORK/inst/usr" "$WORK/inst/pre fix 'q' 100%"; do
  copy_program "$prefix/bin"
  mkdir -p "$prefix/libexec/dodivaza" "$WORK/stage"
  "$DODIVAZA_INSTALLENTRIES" "$SRC/resources/desktop/dodivaza-launch.in" \
    "$SRC/resources/desktop/jp.vanto.dodivaza.desktop.in" "$WORK/stage" \
    "$prefix/bin/dodivaza" "$prefix/libexec/dodivaza/dodivaza-launch" || fail "installentries for $prefix"
  install -m 755 "$WORK/stage/dodivaza-launch" "$prefix/libexec/dodivaza/"
  launcher="$prefix/libexec/dodivaza/dodivaza-launch"
  history="$XDG_DATA_HOME/Vanto/すずらん起動カウンター/RUNTALLY"
  "$DODIVAZA_WRITEENTRY" "$USER_ENTRY" "$prefix/bin/dodivaza" "$XDG_DATA_HOME/Vanto/すずらん起動カウンター" \
    "$launcher" || fail "no entry for $prefix"
  all_launchers "$USER_ENTRY" "$history" "the program installed in $prefix"
  mkdir -p "$(dirname "$ALL_ENTRY")"
  mv "$USER_ENTRY" "$ALL_ENTRY"
  all_launchers "$ALL_ENTRY" "$history" "the all-users entry of $prefix"
  rm "$ALL_ENTRY"
  # The menu entry the install step writes starts the settings window the same way.
  grep '^Exec=' "$WORK/stage/jp.vanto.dodivaza.desktop" | grep -q '[%\\]' &&
    fail "the menu entry for $prefix: $(grep '^Exec=' "$WORK/stage/jp.vanto.dodivaza.desktop")"
  rm -r "$WORK/stage"
done

echo PASS
