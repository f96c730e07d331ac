#!/usr/bin/env bash
# Installs the build into an empty folder with the prefix /usr, as the Debian package does, and
# checks that exactly the expected files land where freedesktop and Debian put them and that
# the desktop entry and the metainfo validate.
# With the build's Python package folder, the module cgene is expected in Debian's place for
# Python modules, and to run from there.
#   check-install.sh BUILD_DIR APP_ID VERSION [PYTHON_PACKAGE_DIR]
set -euo pipefail
build=$1 id=$2 version=$3 python_package=${4:-}
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
fail() { echo "$*" >&2; exit 1; }

DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null
root=$dest/usr

expected=(
  bin/cgene
  bin/cgene-batch
  libexec/cgene/cgene-batch-picture
  share/applications/$id.desktop
  share/doc/cgene/changelog.gz
  share/doc/cgene/copyright
  share/icons/hicolor/128x128/apps/$id.png
  share/icons/hicolor/48x48/apps/$id.png
  share/icons/hicolor/scalable/apps/$id.svg
  share/man/man1/cgene-batch.1.gz
  share/man/man1/cgene.1.gz
  share/metainfo/$id.metainfo.xml
)
python_modules=lib/python3/dist-packages
if [ -n "$python_package" ]; then
  # The package's modules, its extension and stubs, its marker of types and its metadata.
  expected+=($(cd "$python_package" && find cgene cgene-*.dist-info -maxdepth 1 -type f \
    \( -name '*.py' -o -name '*.so' -o -name '*.pyi' -o -name py.typed -o -name METADATA \) |
    sed "s|^|$python_modules/|"))
  # The module's Debian package, python3-cgene, has a documentation folder of its own.
  expected+=(share/doc/python3-cgene/changelog.gz share/doc/python3-cgene/copyright)
  mapfile -t expected < <(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
fi
installed=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
if [ "$installed" != "$(printf '%s\n' "${expected[@]}")" ]; then
  diff <(printf '%s\n' "${expected[@]}") <(echo "$installed") >&2 || true
  fail "the installed files differ from the expected ones (< expected, > installed)"
fi

# The Debian packages are the install's components: python3-cgene the module and its
# documentation folder, cgene all the rest.
component_files() {  # component_files NAME: the files of component NAME, as installed under /usr
  local into
  into=$(mktemp -d -p "$dest")
  DESTDIR=$into cmake --install "$build" --prefix /usr --component "$1" >/dev/null
  (cd "$into/usr" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
  rm -rf "$into"
}
module_files="^($python_modules/|share/doc/python3-cgene/)"
[ "$(component_files programs)" = "$(grep -Ev "$module_files" <<<"$installed")" ] ||
  fail "the component programs (the package cgene) does not hold the programs' files alone"
if [ -n "$python_package" ]; then
  [ "$(component_files python)" = "$(grep -E "$module_files" <<<"$installed")" ] ||
    fail "the component python (the package python3-cgene) does not hold the module's files alone"
fi

[ -x "$root/bin/cgene" ] && [ -x "$root/bin/cgene-batch" ] || fail "a program is not executable"
"$root/bin/cgene-batch" --state "I 2-1" | grep -q '"figure":"0"' ||
  fail "the installed cgene-batch does not run figure I 2-1"
# A picture is made by the installed twin of the runner, out of the users' way in libexec.
QT_QPA_PLATFORM=offscreen "$root/bin/cgene-batch" --png "$dest/window.png" "I 2-1" &&
  file "$dest/window.png" | grep -q "PNG image data" ||
  fail "the installed cgene-batch does not save a picture"

if [ -n "$python_package" ]; then
  PYTHONPATH=$root/$python_modules PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 -c \
    'import cgene; assert cgene.run("I 2-1").data' ||
    fail "the installed module cgene does not run figure I 2-1"
fi

for size in 48 128; do
  file "$root/share/icons/hicolor/${size}x$size/apps/$id.png" | grep -q "PNG image data, $size x $size" ||
    fail "the ${size}-pixel icon is not a $size x $size PNG"
done

# A manual page must be gzipped and read without a single warning.
for page in "$root"/share/man/man1/*.1.gz; do
  gzip -t "$page" || fail "$page is not gzipped"
  warnings=$(zcat "$page" | groff -t -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "$page: $warnings"
  zcat "$page" | grep -q "^\.TH .* \"cgene $version\"" || fail "$page does not name version $version"
done

desktop=$root/share/applications/$id.desktop
program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/bin/$program" ] || fail "the desktop entry starts \"$program\", which is not installed"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"

metainfo=$root/share/metainfo/$id.metainfo.xml
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"

# The validators, where they are installed. The metainfo's URLs cannot be fetched offline, so
# AppStream checks the tree (metainfo, desktop entry and icons together) without the network.
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate failed"
  echo "desktop-file-validate: passed"
else
  echo "desktop-file-validate: not installed, skipped"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate failed"
  appstreamcli validate-tree --no-net "$dest" || fail "appstreamcli validate-tree failed"
else
  echo "appstreamcli: not installed, skipped"
fi
echo "installed ${#expected[@]} files where they belong"
