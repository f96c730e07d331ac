#!/usr/bin/env bash
# Makes the Debian package of a build with CPack and checks it with lintian, Debian's package
# checker. An error fails the check; warnings are printed and let through.
#   packaging/check-lintian.sh [BUILD_DIR]      (build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
fail() { echo "FAILED: $*" >&2; exit 1; }
. packaging/make-deb.sh
command -v lintian >/dev/null ||
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q lintian >/dev/null ||
  fail "lintian is not installed and could not be installed"

make_deb "$build"

echo "== lintian $deb"
tags=$(lintian --fail-on none "$deb") || fail "lintian could not check $deb"
[ -z "$tags" ] || echo "$tags"
errors=$(grep -c '^E: ' <<<"$tags" || true)
warnings=$(grep -c '^W: ' <<<"$tags" || true)
echo "lintian: $errors errors, $warnings warnings"
[ "$errors" -eq 0 ] || fail "lintian found errors in $deb"
echo "check-lintian: passed"
