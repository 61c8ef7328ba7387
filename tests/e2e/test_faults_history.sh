#!/usr/bin/env bash
# Counter starts over history files that someone else put in RUNTALLY's place: a named pipe or a
# device is neither read nor replaced (the program greets and ends by itself), a symbolic link
# stays a link to the updated history in another folder, while a link to anything larger than a
# history (through one link or two) leaves it as it was. A history marked read-only (0444, 000)
# is not written and keeps its mode; a second hard link keeps sharing the updated history; a
# 100-byte history is set aside whole as RUNTALLY.damaged-<date> before it is cut to 64 bytes;
# a 70 KiB file is no history and stays as it was, uncounted. Run as root, with "nobody" as the
# other user (skipped otherwise): a link of nobody's in nobody's folder to a root-only file, and
# nobody's RUNTALLY in root's folder, are never written. No temporary file is left behind. A
# named pipe as the sibling product's history does not hold up the settings window.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults_lib.sh"
start_x
write_hive '"closetimer"=dword:00000001'
run="$WORK/run"
shared="$WORK/shared"
mkdir -p "$run" "$shared"
cd "$run"

# record <file>: a history of 6 launches, the latest on 2026-12-15 at 22:00 (3 that day, 4 at most).
record() {
  { printf '%08x%08x%08x%08x%08x' "$(epoch "2026-12-01 21:00:00")" 7 "$(epoch "2026-12-15 22:00:00")" 3 4 |
      sed 's/\(..\)\(..\)\(..\)\(..\)/\4\3\2\1/g' | xxd -r -p
    head -c 44 /dev/zero; } > "$1"
}
counted="$(epoch "2026-12-01 21:00:00") 8 $(epoch "2026-12-16 08:00:00") 1 4"

mkfifo RUNTALLY
greet at "2026-12-16 08:00:00"
[ -p RUNTALLY ] || fail "the named pipe was replaced"
rm RUNTALLY

ln -s /dev/zero RUNTALLY
greet at "2026-12-16 08:00:00"
[ "$(readlink RUNTALLY)" = /dev/zero ] || fail "the link to the device was replaced"
[ -c /dev/zero ] || fail "/dev/zero is no device any more"
rm RUNTALLY

record "$shared/history"
ln -s ../shared/history RUNTALLY
greet at "2026-12-16 08:00:00"
[ "$(readlink RUNTALLY)" = ../shared/history ] || fail "the link was replaced"
[ "$(stat -c %s "$shared/history")" = 64 ] || fail "the linked history is not 64 bytes"
[ "$(history)" = "$counted" ] || fail "the linked history holds $(history)"
rm RUNTALLY

# unchanged <file> <copy> <what>: fails unless file still holds the bytes of copy.
unchanged() { cmp -s "$1" "$2" || fail "$3 was changed"; }
# no_copies: fails if a damaged copy of RUNTALLY was set aside.
no_copies() { ! ls RUNTALLY.damaged-* >/dev/null 2>&1 || fail "a copy was set aside: $(ls RUNTALLY.damaged-*)"; }

# A link to a file far larger than a history, directly and through a second link.
record "$shared/thesis.odt"
head -c 4936 /dev/urandom >> "$shared/thesis.odt"
cp "$shared/thesis.odt" "$WORK/thesis.orig"
ln -s ../shared/thesis.odt RUNTALLY
greet at "2026-12-16 08:00:00"
unchanged "$shared/thesis.odt" "$WORK/thesis.orig" "the 5000-byte file behind the link"
[ "$(readlink RUNTALLY)" = ../shared/thesis.odt ] || fail "the link to the large file was replaced"
no_copies
rm RUNTALLY
ln -s thesis.odt "$shared/hop"
ln -s ../shared/hop RUNTALLY
greet at "2026-12-16 08:00:00"
unchanged "$shared/thesis.odt" "$WORK/thesis.orig" "the 5000-byte file behind two links"
no_copies
rm RUNTALLY "$shared/hop" "$shared/thesis.odt"

# Marked read-only by its owner: not written, the mode stays (root obeys the mark too).
for mode in 0444 0000; do
  record RUNTALLY
  cp RUNTALLY "$WORK/history.orig"
  chmod "$mode" RUNTALLY
  greet at "2026-12-16 08:00:00"
  [ "$(stat -c %04a RUNTALLY)" = "$mode" ] || fail "the $mode history has mode $(stat -c %04a RUNTALLY)"
  unchanged RUNTALLY "$WORK/history.orig" "the history of mode $mode"
  rm -f RUNTALLY
done

# A second hard link: both names show the counted launch, and stay one file.
record RUNTALLY
ln RUNTALLY "$shared/RUNTALLY.backup"
greet at "2026-12-16 08:00:00"
[ "$(history)" = "$counted" ] || fail "the hard-linked history holds $(history)"
[ "$(stat -c %h RUNTALLY)" = 2 ] || fail "the second hard link was lost"
unchanged "$shared/RUNTALLY.backup" RUNTALLY "the second name's history"
rm RUNTALLY "$shared/RUNTALLY.backup"

# 100 bytes: set aside whole, then its first 64 bytes counted and written back as 64.
record RUNTALLY
head -c 36 /dev/urandom >> RUNTALLY
cp RUNTALLY "$WORK/history.orig"
greet at "2026-12-16 08:00:00"
[ "$(stat -c %s RUNTALLY)" = 64 ] || fail "the 100-byte history is $(stat -c %s RUNTALLY) bytes"
[ "$(history)" = "$counted" ] || fail "the 100-byte history holds $(history)"
copies=$(ls RUNTALLY.damaged-* 2>/dev/null || true)
[ "$(printf '%s' "$copies" | grep -c .)" = 1 ] || fail "copies set aside: '$copies'"
case $copies in RUNTALLY.damaged-20261216-080000*) ;; *) fail "the copy is named $copies" ;; esac
unchanged "$copies" "$WORK/history.orig" "the copy set aside"
rm -f RUNTALLY RUNTALLY.damaged-*

# 70 KiB: no history; neither read nor written.
record RUNTALLY
head -c $((70 * 1024 - 64)) /dev/urandom >> RUNTALLY
cp RUNTALLY "$WORK/history.orig"
greet at "2026-12-16 08:00:00"
unchanged RUNTALLY "$WORK/history.orig" "the 70 KiB file"
no_copies
rm RUNTALLY

# Another user's files, seen by root.
if [ "$(id -u)" = 0 ] && setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
  nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
  chmod 755 "$WORK"
  # nobody's folder, where nobody made RUNTALLY a link to a file only root may read.
  theirs="$WORK/theirs"
  mkdir "$theirs"
  chown 65534:65534 "$theirs"
  record "$WORK/secret"
  chmod 600 "$WORK/secret"
  cp "$WORK/secret" "$WORK/secret.orig"
  nobody ln -s ../secret "$theirs/RUNTALLY"
  (cd "$theirs" && greet at "2026-12-16 08:00:00")
  unchanged "$WORK/secret" "$WORK/secret.orig" "root's file behind nobody's link"
  [ "$(stat -c %a:%U "$WORK/secret")" = 600:root ] || fail "root's file is $(stat -c %a:%U "$WORK/secret")"
  [ "$(readlink "$theirs/RUNTALLY")" = ../secret ] || fail "nobody's link was replaced"
  # nobody's history, writable by anyone, in root's own folder.
  record RUNTALLY
  chown 65534:65534 RUNTALLY
  chmod 666 RUNTALLY
  cp RUNTALLY "$WORK/history.orig"
  greet at "2026-12-16 08:00:00"
  unchanged RUNTALLY "$WORK/history.orig" "nobody's history"
  [ "$(stat -c %a:%U RUNTALLY)" = 666:nobody ] || fail "nobody's history is $(stat -c %a:%U RUNTALLY)"
  rm RUNTALLY
else
  echo "another user's files: skipped (needs root and the user nobody)"
fi

# The sibling launch counter names a named pipe as its history: the settings window opens, shows
# no launches and closes.
mkfifo "$shared/pipe"
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Vanto\\RUNTALLY]\r\n"integrate"=dword:00000001\r\n"runtallyfile"="%s"\r\n' \
  "$shared/pipe" > "$HIVE"
open_settings at "2026-12-16 08:10:00"
press Escape "$SETTINGS_TITLE"
ended
[ -p "$shared/pipe" ] || fail "the sibling's named pipe was replaced"
rm "$shared/pipe"

left=$(ls -A "$run" "$shared" "$WORK" | grep -e '\.tmp-' || true)
[ -z "$left" ] || fail "temporary files left behind: $left"
echo PASS
