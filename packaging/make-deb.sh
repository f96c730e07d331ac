# Sourced by the package checks: make_deb BUILD_DIR makes the Debian package of a build with
# CPack and sets `deb` to its path; `fail` is the caller's.
make_deb() {
  cmake --build "$1" >/dev/null
  rm -f "$1"/cgene_*.deb
  (cd "$1" && cpack -G DEB >/dev/null 2>&1) || fail "CPack failed"
  deb=$(echo "$1"/cgene_*.deb)
  [ -f "$deb" ] || fail "CPack made no package"
}
