#!/usr/bin/env bash
# Installs the Debian package, as a user would, on a fresh Debian 12 made with debootstrap (the
# smallest variant), so that apt has to bring in every dependency the package names. Then checks
# the installed files with the validators, runs cgene-batch and the module cgene there, and
# starts the window from its desktop entry on an X server of this machine. Needs root and the network that apt uses.
#   packaging/check-deb-fresh.sh [BUILD_DIR]      (build/ by default; run check-deb.sh first)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
fail() { echo "FAILED: $*" >&2; exit 1; }
. packaging/window-starts.sh
command -v debootstrap >/dev/null ||
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap >/dev/null ||
  fail "debootstrap could not be installed"

deb=$(echo "$build"/cgene_*.deb)
[ -f "$deb" ] || fail "no package in $build: run packaging/check-deb.sh first"
# The application's id, as the desktop entry's name carries it.
id=$(dpkg-deb -c "$deb" | sed -n 's|.* \./usr/share/applications/\(.*\)\.desktop$|\1|p')
[ -n "$id" ] || fail "the package has no desktop entry"

# The new system comes from the archive this machine's apt uses for its own release.
. /etc/os-release
archive=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' |
  awk -v release="$VERSION_CODENAME" '$2 == release {print $1; exit}')
[ -n "$archive" ] || fail "apt names no archive for $VERSION_CODENAME"

root=$(realpath "$build")/fresh-root
cleanup() {
  mountpoint -q "$root/proc" && umount "$root/proc"
  # Never delete through a mount that is still there.
  mountpoint -q "$root/proc" || rm -rf "$root"
}
trap cleanup EXIT
rm -rf "$root"
echo "== debootstrap --variant=minbase $VERSION_CODENAME"
debootstrap --variant=minbase "$VERSION_CODENAME" "$root" "$archive" >"$build/fresh-root.log" 2>&1 ||
  { tail -n 20 "$build/fresh-root.log" >&2; fail "debootstrap failed"; }
mount -t proc proc "$root/proc"
echo "fresh root: $(chroot "$root" dpkg-query -W | wc -l) packages"

echo "== apt install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
chroot "$root" apt-get update -q >/dev/null
chroot "$root" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -q "./tmp/$(basename "$deb")" >"$build/fresh-install.log" 2>&1 ||
  { tail -n 20 "$build/fresh-install.log" >&2; fail "apt could not install the package"; }
grep -E "newly installed" "$build/fresh-install.log"
chroot "$root" dpkg-query -W -f='installed: ${Package} ${Version}\n' cgene

echo "== validators on the installed files"
desktop-file-validate "$root/usr/share/applications/$id.desktop" && echo "desktop-file-validate: passed"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"

echo "== programs"
state=$(chroot "$root" sh -c 'cd /tmp && cgene-batch --state "I 2-1"') ||
  fail "cgene-batch --state \"I 2-1\" failed on the fresh system"
grep -q '"figure":"0"' <<<"$state" || fail "cgene-batch did not run figure I 2-1"
echo "cgene-batch --state \"I 2-1\": ran, ${#state} bytes of state"
table=$(chroot "$root" sh -c \
  "cd /tmp && python3 -c \"import cgene; print(cgene.run('I 2-1').table.head())\"") ||
  fail "import cgene failed on the fresh system"
grep -q "Fig. I 2-1" <<<"$table" || fail "cgene.run('I 2-1') gave no table of figure I 2-1"
echo "python3 -c \"import cgene; print(cgene.run('I 2-1').table.head())\":"
echo "$table"
# A picture of the window drawn there, with the fonts the package brought, to look at.
chroot "$root" sh -c 'cd /tmp && cgene-batch --png /tmp/window.png "I 2-1"' ||
  fail "cgene-batch --png failed on the fresh system"
cp "$root/tmp/window.png" "$build/fresh-window.png"
echo "cgene-batch --png: the window after \"Fig. I 2-1\" is in $build/fresh-window.png"

# The X server runs here; the new system reaches it through its abstract socket, which a
# chroot shares with this machine.
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$id.desktop")
program=$(chroot "$root" sh -c "command -v ${exec_line%% *}") || fail "\"$exec_line\" is not found"
[ "$program" = /usr/bin/cgene ] || fail "the desktop entry starts $program, not /usr/bin/cgene"
window_starts "$build/fresh-window.log" chroot "$root" sh -c "cd /tmp && exec $exec_line" ||
  fail "the window did not start from the desktop entry on the fresh system"
echo "the window \"Diffusion of C gene simulation\" is shown, started from the desktop entry ($program)"
echo "check-deb-fresh: passed"
