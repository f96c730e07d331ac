#!/usr/bin/env bash
# Makes the Debian packages cgene and python3-cgene with CPack from the `debian` preset's build,
# shows and checks their control fields and files, then installs them on this machine with
# apt-get, checks that the programs run from /usr/bin, that the desktop menu's entry starts the
# window and that Debian's python3 imports the module, and removes them again. Needs root.
#   packaging/check-deb.sh
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "FAILED: $*" >&2; exit 1; }
[ $# -eq 0 ] || fail "usage: packaging/check-deb.sh (the packages come from build-debian/)"
. packaging/make-deb.sh
. packaging/window-starts.sh

make_debs
[ -n "$python_deb" ] || fail "the build has no module cgene: it needs pybind11-dev and python3-dev"
for package in "${debs[@]}"; do
  echo "== $package"
  dpkg-deb -f "$package"
done

# The dependencies of the programs come from dpkg-shlibdeps: versioned, one per shared library
# they link; the window's package needs no Python, the module's no Qt.
depends=$(dpkg-deb -f "$deb" Depends | sed 's/, /\n/g')
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -q "^$library (>= " <<<"$depends" || fail "cgene's Depends lacks a versioned $library"
done
! grep -q python3 <<<"$depends" || fail "cgene depends on Python"
python_depends=$(dpkg-deb -f "$python_deb" Depends | sed 's/, /\n/g')
for package in python3 python3-numpy python3-pandas; do
  grep -q "^$package\( \|$\)" <<<"$python_depends" || fail "python3-cgene's Depends lacks $package"
done
! grep -q libqt6 <<<"$python_depends" || fail "python3-cgene depends on Qt"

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
  grep -qx "\./$path" <<<"$files" || fail "cgene lacks /$path"
done
python_files=$(dpkg-deb -c "$python_deb" | awk '$1 !~ /^d/ {print $6}')
echo "$python_files"
for path in usr/lib/python3/dist-packages/cgene/__init__.py usr/share/doc/python3-cgene/copyright \
  usr/share/doc/python3-cgene/changelog.gz; do
  grep -qx "\./$path" <<<"$python_files" || fail "python3-cgene lacks /$path"
done
grep -q '^\./usr/lib/python3/dist-packages/cgene/_cgene\..*\.so$' <<<"$python_files" ||
  fail "python3-cgene lacks the extension cgene._cgene"
! grep -q '/dist-packages/' <<<"$files" || fail "cgene holds files of the module"

echo "== apt-get install ./$deb ./$python_deb"
work=$(mktemp -d)
trap 'rm -rf "$work"; apt-get remove -y -q cgene python3-cgene >/dev/null 2>&1 || true' EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./$deb" "./$python_deb" | tail -n 3
dpkg-query -W -f='installed: ${Package} ${Version}\n' cgene python3-cgene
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

echo "== apt-get remove cgene python3-cgene"
apt-get remove -y -q cgene python3-cgene | tail -n 1
[ ! -e /usr/bin/cgene-batch ] || fail "/usr/bin/cgene-batch is still there after the removal"
[ ! -e /usr/lib/python3/dist-packages/cgene ] || fail "the module is still there after the removal"
echo "check-deb: passed"
