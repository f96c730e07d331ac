#!/usr/bin/env bash
# Makes the Debian package with CPack, shows and checks its control fields and files, then
# installs it on this machine with apt-get, checks that the programs run from /usr/bin and that
# the desktop menu's entry starts the window, and removes the package again. Needs root.
#   packaging/check-deb.sh [BUILD_DIR]      (build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
fail() { echo "FAILED: $*" >&2; exit 1; }
. packaging/make-deb.sh
. packaging/window-starts.sh

make_deb "$build"
echo "== $deb"
dpkg-deb -f "$deb"

# The dependencies come from dpkg-shlibdeps: versioned, one per shared library the programs link.
depends=$(dpkg-deb -f "$deb" Depends | sed 's/, /\n/g')
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -q "^$library (>= " <<<"$depends" || fail "Depends lacks a versioned $library"
done

echo "== files"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}')
echo "$files"
# The application's id, as the desktop entry's name carries it.
id=$(sed -n 's|^\./usr/share/applications/\(.*\)\.desktop$|\1|p' <<<"$files")
[ -n "$id" ] || fail "the package has no desktop entry"
for path in usr/bin/cgene usr/bin/cgene-batch usr/share/applications/$id.desktop \
  usr/share/metainfo/$id.metainfo.xml usr/share/icons/hicolor/scalable/apps/$id.svg \
  usr/share/icons/hicolor/48x48/apps/$id.png usr/share/man/man1/cgene-batch.1.gz \
  usr/share/doc/cgene/copyright usr/share/doc/cgene/changelog.gz; do
  grep -qx "\./$path" <<<"$files" || fail "the package lacks /$path"
done

echo "== apt-get install ./$deb"
work=$(mktemp -d)
trap 'rm -rf "$work"; apt-get remove -y -q cgene >/dev/null 2>&1 || true' EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./$deb" | tail -n 3
dpkg-query -W -f='installed: ${Package} ${Version}\n' cgene
cd "$work"
[ "$(command -v cgene-batch)" = /usr/bin/cgene-batch ] || fail "cgene-batch is not /usr/bin/cgene-batch"
state=$(cgene-batch --state "I 2-1") || fail "cgene-batch --state \"I 2-1\" failed"
grep -q '"figure":"0"' <<<"$state" || fail "cgene-batch did not run figure I 2-1"
echo "cgene-batch --state \"I 2-1\": ran from /usr/bin, ${#state} bytes of state"
# A picture is made by the runner's twin in /usr/libexec/cgene.
QT_QPA_PLATFORM=offscreen cgene-batch --png "$work/window.png" "I 2-1" &&
  cgene-batch --replay "$work/window.png" --data "$work/replayed.txt" ||
  fail "cgene-batch could not save and replay a picture"
echo "cgene-batch --png and --replay: $(wc -l <"$work/replayed.txt") lines replayed"
echo "man -w cgene-batch: $(man -w cgene-batch)"
# The module of Debian's python3 (another python3 may come first on PATH here).
table=$(env -u PYTHONPATH /usr/bin/python3 -c "import cgene; print(cgene.run('I 2-1').table.head())") ||
  fail "import cgene failed in Debian's python3"
grep -q "Fig. I 2-1" <<<"$table" || fail "cgene.run('I 2-1') gave no table of figure I 2-1"
echo "python3 -c \"import cgene; print(cgene.run('I 2-1').table.head())\":"
echo "$table"

# Start the window as the desktop menu does: the entry's Exec line, found through PATH, on an
# X server of its own; it has started when its window is shown there and it keeps running.
desktop=/usr/share/applications/$id.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
program=$(command -v "${exec_line%% *}") || fail "the desktop entry's Exec \"$exec_line\" is not found"
[ "$program" = /usr/bin/cgene ] || fail "the desktop entry starts $program, not /usr/bin/cgene"
echo "desktop entry: Exec=$exec_line -> $program"
window_starts window.log $exec_line ||
  fail "the window did not start from the desktop entry"
echo "the window \"Diffusion of C gene simulation\" is shown, started from the desktop entry"

echo "== apt-get remove cgene"
apt-get remove -y -q cgene | tail -n 1
[ ! -e /usr/bin/cgene-batch ] || fail "/usr/bin/cgene-batch is still there after the removal"
echo "check-deb: passed"
