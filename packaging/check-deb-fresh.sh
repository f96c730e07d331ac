#!/usr/bin/env bash
# Installs the Debian packages, as a user would, on a fresh Debian 12 made with debootstrap (the
# smallest variant), so that apt has to bring in every dependency they name. First it counts
# what apt would bring for each package, with its recommends (apt's default) and without them,
# and fails when the window's package would bring a compiler or a development package. Then it
# installs each without recommends, so that its Depends alone must make it work: checks the
# installed files with the validators, runs cgene-batch and starts the window from its desktop
# entry on an X server of this machine, runs the module cgene, and draws a run with matplotlib.
# Needs root and the network that apt uses.
#   packaging/check-deb-fresh.sh
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "FAILED: $*" >&2; exit 1; }
[ $# -eq 0 ] || fail "usage: packaging/check-deb-fresh.sh (the packages come from build-debian/)"
. packaging/make-deb.sh
. packaging/window-starts.sh
command -v debootstrap >/dev/null ||
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap >/dev/null ||
  fail "debootstrap could not be installed"

make_debs
[ -n "$python_deb" ] || fail "the build has no module cgene: it needs pybind11-dev and python3-dev"
build=$debian_build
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

cp "${debs[@]}" "$root/tmp/"
chroot "$root" apt-get update -q >/dev/null
in_root() { chroot "$root" env DEBIAN_FRONTEND=noninteractive "$@"; }

# What apt would install, without installing it: the packages, one a line.
would_install() {  # would_install [APT_OPTION ...] PACKAGE ...
  local plan
  plan=$(in_root apt-get install -s "$@" 2>&1) || { echo "$plan" >&2; fail "apt cannot install $*"; }
  awk '/^Inst / {print $2}' <<<"$plan"
}
echo "== what apt brings on the fresh system (apt installs recommends unless told not to)"
printf '%-70s %s\n' "apt-get install" "newly installed"
for what in "./tmp/$(basename "$deb")" "./tmp/$(basename "$python_deb")" \
  "./tmp/$(basename "$python_deb") python3-matplotlib"; do
  for options in "" --no-install-recommends; do
    # shellcheck disable=SC2086 # the options and the packages are words apart
    plan=$(would_install $options $what)
    printf '%-70s %s\n' "$options ${what//.\/tmp\//}" "$(wc -l <<<"$plan")"
  done
done
# A user of the window needs no compiler, nor any development package.
tools=$(would_install "./tmp/$(basename "$deb")" |
  grep -E -- '-dev$|^(gcc|g\+\+|cpp|make|binutils|clang|llvm)(-[0-9.]+)?$' || true)
[ -z "$tools" ] ||
  fail "apt install cgene brings compilers or development packages: $(tr '\n' ' ' <<<"$tools")"
echo "apt install cgene brings no compiler and no development package"

echo "== apt-get install --no-install-recommends ./$(basename "$deb")"
in_root apt-get install -y -q --no-install-recommends "./tmp/$(basename "$deb")" \
  >"$build/fresh-install.log" 2>&1 ||
  { tail -n 20 "$build/fresh-install.log" >&2; fail "apt could not install cgene"; }
chroot "$root" dpkg-query -W -f='installed: ${Package} ${Version}\n' cgene

echo "== validators on the installed files"
desktop-file-validate "$root/usr/share/applications/$id.desktop" && echo "desktop-file-validate: passed"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"

echo "== programs"
state=$(chroot "$root" sh -c 'cd /tmp && cgene-batch --state "I 2-1"') ||
  fail "cgene-batch --state \"I 2-1\" failed on the fresh system"
grep -q '"figure":"0"' <<<"$state" || fail "cgene-batch did not run figure I 2-1"
echo "cgene-batch --state \"I 2-1\": ran, ${#state} bytes of state"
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

echo "== apt-get install --no-install-recommends ./$(basename "$python_deb")"
in_root apt-get install -y -q --no-install-recommends "./tmp/$(basename "$python_deb")" \
  >>"$build/fresh-install.log" 2>&1 ||
  { tail -n 20 "$build/fresh-install.log" >&2; fail "apt could not install python3-cgene"; }
chroot "$root" dpkg-query -W -f='installed: ${Package} ${Version}\n' python3-cgene
table=$(chroot "$root" sh -c \
  "cd /tmp && python3 -c \"import cgene; print(cgene.run('I 2-1').table.head())\"") ||
  fail "import cgene failed on the fresh system"
grep -q "Fig. I 2-1" <<<"$table" || fail "cgene.run('I 2-1') gave no table of figure I 2-1"
echo "python3 -c \"import cgene; print(cgene.run('I 2-1').table.head())\":"
echo "$table"
# Run.plot() needs matplotlib, which the module recommends: it draws there on its own.
in_root apt-get install -y -q --no-install-recommends python3-matplotlib \
  >>"$build/fresh-install.log" 2>&1 ||
  { tail -n 20 "$build/fresh-install.log" >&2; fail "apt could not install python3-matplotlib"; }
chroot "$root" sh -c "cd /tmp && MPLBACKEND=Agg python3 -c \"import cgene; \
cgene.run('I 2-1').plot().figure.savefig('/tmp/plot.png')\"" ||
  fail "Run.plot() failed on the fresh system"
cp "$root/tmp/plot.png" "$build/fresh-plot.png"
echo "Run.plot(): figure I 2-1 drawn by matplotlib, in $build/fresh-plot.png"
echo "check-deb-fresh: passed"
