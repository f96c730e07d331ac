#!/usr/bin/env bash
# Makes the Debian packages cgene and python3-cgene with CPack from the `debian` preset's build,
# hardened with Debian's packaging flags, and checks them with lintian, Debian's package checker,
# informational tags included. An error, a warning or a hardening tag (a program built without
# bindnow, fortify or another hardening feature) fails the check; the other informational tags
# are shown and let through.
#   packaging/check-lintian.sh
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "FAILED: $*" >&2; exit 1; }
[ $# -eq 0 ] || fail "usage: packaging/check-lintian.sh (the packages come from build-debian/)"
. packaging/make-deb.sh

install_lintian() {
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -q >/dev/null &&
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q lintian >/dev/null
}
command -v lintian >/dev/null || install_lintian ||
  fail "lintian is not installed and could not be installed"

make_debs

for package in "${debs[@]}"; do
  echo "== lintian -I $package"
  # What lintian says on stderr is shown when it fails: as root, as in CI, it always warns there.
  tags=$(lintian -I --fail-on none "$package" 2>"$debian_build/lintian.log") ||
    { cat "$debian_build/lintian.log" >&2; fail "lintian could not check $package"; }
  [ -z "$tags" ] || echo "$tags"
  errors=$(grep -c '^E: ' <<<"$tags" || true)
  warnings=$(grep -c '^W: ' <<<"$tags" || true)
  hardening=$(grep -c '^.: [^ ]*: hardening-' <<<"$tags" || true)
  echo "lintian: $errors errors, $warnings warnings, $hardening hardening tags"
  [ "$errors" -eq 0 ] && [ "$warnings" -eq 0 ] && [ "$hardening" -eq 0 ] ||
    fail "lintian found errors, warnings or hardening tags in $package"
done
echo "check-lintian: passed"
