#!/bin/bash
# The Debian package, made with the build's own packaging settings from the built program: lintian
# finds no error and no warning (its pedantic and information tags are printed, not counted); the
# package declares what the features need beyond the libraries it links (the voice plugins,
# xdg-open for the user guide, an audio output); the changelog is of the packaged version; and
# the one maintainer script, at purge and only then, removes the all-users autostart entry when
# it starts the installed program, and nothing else of that name.
# Arguments: the build folder.
set -u
build=${1:?the build folder}
[ -f "$build/CPackConfig.cmake" ] || { echo "no packaging settings in $build"; exit 2; }
command -v lintian > /dev/null || { echo "lintian is not installed"; exit 2; }
work=$(mktemp -d)
manifest="$build/install_manifest.txt"
# Packaging installs into a staging folder and rewrites the build's list of installed files:
# the list of an install from this build is kept for its uninstall.
[ -f "$manifest" ] && cp -p "$manifest" "$work/manifest"
restore() {
  if [ -f "$work/manifest" ]; then cp -p "$work/manifest" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$work"
}
trap restore EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack could not make the package"; }
deb=$(find "$work/out" -maxdepth 1 -name 'dodivaza_*.deb')
[ -n "$deb" ] || fail "no package in $work/out"

lintian --pedantic --info --display-experimental --fail-on error,warning "$deb" 2>&1 |
  grep -v 'running with root privileges is not recommended'
status=${PIPESTATUS[0]}
[ "$status" = 0 ] || fail "lintian reports errors or warnings (status $status)"

field() { dpkg-deb --field "$deb" "$1"; }
for need in gstreamer1.0-plugins-base gstreamer1.0-plugins-good fonts-ipafont-gothic libqt6widgets6; do
  field Depends | tr ',' '\n' | grep -q "^ *$need\b" || fail "Depends lacks $need: $(field Depends)"
done
for want in xdg-utils gstreamer1.0-alsa gstreamer1.0-pulseaudio; do
  field Recommends | tr ',' '\n' | grep -q "^ *$want\b" || fail "Recommends lacks $want: $(field Recommends)"
done

dpkg-deb --extract "$deb" "$work/files"
dpkg-deb --control "$deb" "$work/control"
version=$(field Version)
zcat "$work/files/usr/share/doc/dodivaza/changelog.gz" | head -n 1 | grep -qF "dodivaza ($version)" ||
  fail "the changelog's last entry is not of version $version"
scripts=$(cd "$work/control" && ls | grep -vxE 'control|md5sums' | tr '\n' ' ')
[ "$scripts" = "postrm " ] || fail "maintainer scripts: $scripts(only postrm is wanted)"

# postrm <argument> <entry content | "folder" | "link"> -> whether the entry is left afterwards.
entry_name="すずらん起動カウンター.desktop"
ours=$'[Desktop Entry]\nType=Application\nName=すずらん起動カウンター\nTryExec=/usr/libexec/dodivaza/dodivaza-launch\nExec=/usr/libexec/dodivaza/dodivaza-launch /C\nIcon=dodivaza\n'
theirs=$'[Desktop Entry]\nType=Application\nName=すずらん起動カウンター\nTryExec=/opt/other/bin/counter\nExec=/opt/other/bin/counter /usr/libexec/dodivaza/dodivaza-launch\n'
after_postrm() {
  local root="$work/root" folder
  folder="$root/etc/xdg/autostart"
  rm -rf "$root" && mkdir -p "$folder"
  echo "keep" > "$folder/other.desktop"
  case $2 in
  folder) mkdir "$folder/$entry_name" ;;
  link) printf '%s' "$ours" > "$work/target" && ln -s "$work/target" "$folder/$entry_name" ;;
  *) printf '%s' "$2" > "$folder/$entry_name" ;;
  esac
  DPKG_ROOT="$root" sh "$work/control/postrm" "$1" || fail "postrm $1 ended with $?"
  [ -f "$folder/other.desktop" ] || fail "postrm $1 removed another program's entry"
  if [ -e "$folder/$entry_name" ] || [ -L "$folder/$entry_name" ]; then echo left; else echo gone; fi
}
while IFS='|' read -r argument content expected what; do
  case $content in ours) content=$ours ;; theirs) content=$theirs ;; esac
  got=$(after_postrm "$argument" "$content")
  [ "$got" = "$expected" ] || fail "postrm $argument, $what: the entry is $got, not $expected"
done << 'EOF'
purge|ours|gone|the entry that starts the installed program
remove|ours|left|removal without purge
upgrade|ours|left|an upgrade
purge|theirs|left|an entry of another program with our name
purge|folder|left|a folder in the entry's place
purge|link|left|a symbolic link in the entry's place
EOF
echo PASS
