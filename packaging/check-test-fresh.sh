#!/usr/bin/env bash
# Runs the README's test command, ./build.sh test, as a new user would on a fresh Debian 12: a
# system made with debootstrap (the smallest variant) that has nothing of the project's, an
# ordinary user who may use sudo, a clone of this repository's HEAD, and the first run of the
# command there, which installs every package it needs. Needs root and the network that apt
# and npm use.
#   packaging/check-test-fresh.sh [--without-user-namespaces] [FOLDER]
# The fresh system lies in FOLDER (build-fresh/ by default), removed at the end.
# - By default the system is entered with pivot_root in a mount namespace of its own, where the
#   kernel lets an ordinary user make user namespaces, as on a desktop: chromium sandboxes
#   itself with them.
# - With --without-user-namespaces it is entered with chroot, where the kernel lets no process
#   make a user namespace, as in many containers: chromium needs its setuid sandbox there.
set -euo pipefail
cd "$(dirname "$0")/.."
enter=pivot
if [ "${1:-}" = --without-user-namespaces ]; then
  enter=chroot
  shift
fi
folder=$(realpath -m "${1:-build-fresh}")
user=newcomer
fail() { echo "FAILED: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "making a system with debootstrap takes root"
command -v debootstrap >/dev/null ||
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap >/dev/null ||
  fail "debootstrap could not be installed"

# The new system comes from the archive this machine's apt uses for its own release.
. /etc/os-release
archive=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' |
  awk -v release="$VERSION_CODENAME" '$2 == release {print $1; exit}')
[ -n "$archive" ] || fail "apt names no archive for $VERSION_CODENAME"

root=$folder/root
mounts=(proc sys dev dev/pts dev/shm)
cleanup() {
  local m
  for ((m = ${#mounts[@]} - 1; m >= 0; m--)); do
    mountpoint -q "$root/${mounts[m]}" && umount -l "$root/${mounts[m]}"
  done
  # Never delete through a mount that is still there.
  for m in "${mounts[@]}"; do mountpoint -q "$root/$m" && return; done
  rm -rf "$folder"
}
trap cleanup EXIT
rm -rf "$folder"
mkdir -p "$folder"
echo "== debootstrap --variant=minbase $VERSION_CODENAME"
debootstrap --variant=minbase "$VERSION_CODENAME" "$root" "$archive" >"$folder/debootstrap.log" 2>&1 ||
  { tail -n 20 "$folder/debootstrap.log" >&2; fail "debootstrap failed"; }
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount -t tmpfs -o mode=755 tmpfs "$root/dev"
for node in null zero full random urandom tty; do
  cp -a "/dev/$node" "$root/dev/"
done
mkdir -p "$root/dev/pts" "$root/dev/shm"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
ln -s pts/ptmx "$root/dev/ptmx"
ln -s /proc/self/fd "$root/dev/fd"
for n in 0 1 2; do ln -s "/proc/self/fd/$n" "$root/dev/$(echo stdin stdout stderr | cut -d' ' -f$((n + 1)))"; done
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# What a new user's machine has before the project: sudo for its apt-get, git for the clone.
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }
in_root apt-get update -q >/dev/null
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q sudo git ca-certificates \
  >"$folder/base.log" 2>&1 || { tail -n 20 "$folder/base.log" >&2; fail "sudo and git"; }
# The authorities this machine trusts beside Debian's (a proxy's, say) are trusted there too.
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
  cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
  in_root update-ca-certificates >/dev/null
fi
in_root useradd --create-home --shell /bin/bash "$user"
echo "$user ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$user"
git clone -q --no-local "$PWD" "$root/home/$user/cgene"
in_root chown -R "$user:$user" "/home/$user/cgene"
echo "fresh system: $(in_root dpkg-query -W | wc -l) packages, the clone of $(git rev-parse --short HEAD)"

command=(su --login "$user" --command "cd cgene && ./build.sh test")
echo "== as $user, entered by $enter: ./build.sh test"
status=0
if [ "$enter" = chroot ]; then
  chroot "$root" "${command[@]}" >"$folder/test.log" 2>&1 || status=$?
else
  # The fresh system becomes the root of a mount namespace of its own, so that nothing takes
  # its processes for chrooted ones.
  unshare --mount --propagation private sh -c '
    root=$1; shift
    mount --rbind "$root" "$root" && cd "$root" && mkdir -p .old-root &&
      pivot_root . .old-root && umount -l /.old-root && rmdir /.old-root &&
      exec env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@"' \
    - "$root" "${command[@]}" >"$folder/test.log" 2>&1 || status=$?
fi
mkdir -p "$folder-logs"
log=$folder-logs/test-$enter.log
cp "$folder/test.log" "$log"
# What each native test printed, for a failure to be read after the system is gone.
cp "$root/home/$user/cgene/build/Testing/Temporary/LastTest.log" "$folder-logs/LastTest-$enter.log" ||
  true
tail -n 12 "$log"
[ "$status" -eq 0 ] || fail "./build.sh test ended with status $status (the log: $log)"
echo "check-test-fresh ($enter): passed"
