#!/bin/bash
# The autostart entries the program writes, started as desktops start them: GLib's launcher
# (gio launch; xfce4-session reads Exec with GLib's parser too), dex, pyxdg's autostart as
# openbox runs it, and systemd's xdg-autostart-generator (GNOME and KDE Plasma) with the unit it
# makes run by a systemd user manager. Every start
# must count the launch in the RUNTALLY of the folder the entry starts the program in, for an
# ordinary path and for "pre fix 'q' 100%" with a Japanese folder: a build tree's entry and an
# installed program's (through its launcher), per user and in the all-users folder.
# Needs DODIVAZA_WRITEENTRY (dodivaza_e2e_writeentry) and DODIVAZA_INSTALLENTRIES.
# DODIVAZA_LAUNCHERS names the launchers to use (default "gio dex pyxdg"; "systemd" for the user
# manager, which needs root: see systemd_start).
source "$(dirname "$0")/lib.sh"
SRC=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(dirname "$EXE")
OPENBOX_AUTOSTART=/usr/lib/x86_64-linux-gnu/openbox-xdg-autostart
LAUNCHERS=${DODIVAZA_LAUNCHERS:-gio dex pyxdg}
for tool in "$DODIVAZA_WRITEENTRY" "$DODIVAZA_INSTALLENTRIES" $(printf '%s\n' $LAUNCHERS |
  sed "s|^pyxdg\$|$OPENBOX_AUTOSTART|; s|^systemd\$|systemctl|"); do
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

# A systemd user manager runs only where it can be given what a booted system gives it: a
# /run/systemd/system (it tells the manager that systemd booted the machine) and a cgroup2
# hierarchy with a cgroup of its own. The test makes both in a mount namespace of its own, which
# takes root; the cgroup is made in the machine's cgroup2 hierarchy and removed again. Without
# root, or where the kernel offers no cgroup2, no user manager can start: the test then skips.
CGROUP=dodivaza-e2e-$$
systemd_possible() {
  [ "$(id -u)" = 0 ] && [ -x /lib/systemd/systemd ] &&
    unshare -m sh -c 'mount -t cgroup2 none /sys/fs/cgroup' 2>/dev/null
}
# remove_cgroup: the cgroup a manager left behind (one whose test was cut short), with the ones
# it made inside.
remove_cgroup() {
  [[ " $LAUNCHERS " == *" systemd "* ]] || return 0
  unshare -m sh -c 'mount -t cgroup2 none /sys/fs/cgroup && [ -d "/sys/fs/cgroup/$1" ] &&
    find "/sys/fs/cgroup/$1" -depth -type d -exec rmdir {} \;' sh "$CGROUP" 2>/dev/null || true
}
trap 'remove_cgroup; cleanup' EXIT

# systemd_start <what>: a user manager of this test's user, started for this entry as a desktop
# session starts it: its generators run at its start, xdg-autostart-generator over the autostart
# folders of now, and the unit made for the entry is started as the session's autostart target
# starts it, then waited for. The unit is checked with systemd-analyze verify first.
systemd_start() {
  local what=$1 status
  cat > "$WORK/manager.sh" <<'SCRIPT'
set -eu
cd /
mount -t tmpfs none /run/systemd
mkdir /run/systemd/system
mount -t cgroup2 none /sys/fs/cgroup
cg=/sys/fs/cgroup/$CGROUP
mkdir "$cg"
echo $$ > "$cg/cgroup.procs"
rm -rf "$XDG_RUNTIME_DIR/systemd" # the last manager's socket and generated units
SYSTEMD_LOG_TARGET=console /lib/systemd/systemd --user > "$WORK/manager.log" 2>&1 &
manager=$!
status=0
for _ in $(seq 200); do systemctl --user show -p Version >/dev/null 2>&1 && break; sleep 0.05; done
wants=$XDG_RUNTIME_DIR/systemd/generator.late/xdg-desktop-autostart.target.wants
unit=$(ls "$wants" 2>/dev/null || true)
if [ -z "$unit" ] || [ "$(printf '%s\n' "$unit" | wc -l)" != 1 ]; then
  echo "the generator made [$unit]"
  status=1
elif ! systemd-analyze --user verify "$wants/$unit" > "$WORK/verify.log" 2>&1 &&
  grep -v 'graphical-session\|xdg-desktop-autostart\|app.slice' "$WORK/verify.log" | grep -q .; then
  echo "systemd-analyze verify: $(cat "$WORK/verify.log")"
  status=1
else
  systemctl --user set-environment "DISPLAY=$DISPLAY"
  systemctl --user start "$unit" || status=$?
  for _ in $(seq 600); do
    case $(systemctl --user is-active "$unit" || true) in active | activating | deactivating) ;; *) break ;; esac
    sleep 0.1
  done
  result=$(systemctl --user show -p Result -p ExecMainStatus --value "$unit" | tr '\n' ' ')
  [ "$result" = "success 0 " ] || { echo "the unit ended with [$result]: $(cat "$wants/$unit")"; status=1; }
fi
systemctl --user exit 2>/dev/null || kill "$manager"
wait "$manager" || true
echo $$ > /sys/fs/cgroup/cgroup.procs
find "$cg" -depth -type d -exec rmdir {} \;
exit $status
SCRIPT
  status=0
  CGROUP=$CGROUP WORK=$WORK unshare -m bash "$WORK/manager.sh" > "$WORK/systemd.out" 2>&1 || status=$?
  [ "$status" = 0 ] || fail "$what: $(cat "$WORK/systemd.out") ($(tail -n5 "$WORK/manager.log" | tr '\n' ' '))"
}

# all_launchers <entry> <history> <what>: starts the entry with every launcher in turn.
all_launchers() {
  local entry=$1 history=$2 what=$3 n launcher
  desktop-file-validate "$entry" || fail "$what: desktop-file-validate rejects $(cat "$entry")"
  grep '^Exec=' "$entry" | grep -q '[%\\]' && fail "$what: $(grep '^Exec=' "$entry")"
  n=$(counted "$history")
  for launcher in $LAUNCHERS; do
    case $launcher in
    gio) (cd / && gio launch "$entry") || fail "$what: gio refuses the entry" ;;
    dex) (cd / && dex -a >/dev/null) || fail "$what: dex -a fails" ;;
    pyxdg) (cd / && "$OPENBOX_AUTOSTART" >/dev/null) || fail "$what: openbox's autostart fails" ;;
    systemd) systemd_start "$what" ;;
    *) fail "no such launcher: $launcher" ;;
    esac
    wait_counted "$history" $((n += 1)) "$what, $launcher"
  done
}

if [[ " $LAUNCHERS " == *" systemd "* ]] && ! systemd_possible; then
  echo "SKIP: a systemd user manager needs root (a mount namespace for /run/systemd/system) and cgroup2"
  exit 77
fi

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
