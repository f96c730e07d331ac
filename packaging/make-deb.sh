# Sourced from the repository's top folder by CI and the package checks.
#
# configure_debian_build configures the `debian` preset's build (build-debian/) with Debian's
# packaging flags, every hardening feature on (bindnow and PIE besides the default fortify,
# stack protector and relro), as debhelper hands them to CMake: CPPFLAGS joined to CXXFLAGS,
# LDFLAGS to every kind of link. The flags are set on each configure, so that a build first
# configured without them gets them too.
#
# make_debs makes the Debian packages of that build with CPack and sets `debs` to their paths,
# `deb` to the programs' package cgene and `python_deb` to the module's python3-cgene (empty
# when the build has no module); `fail` is the caller's.
debian_build=build-debian

configure_debian_build() {
  local cxxflags ldflags
  cxxflags="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS) \
$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)"
  ldflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)
  cmake --preset debian -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
}

make_debs() {
  configure_debian_build || fail "the debian preset could not be configured"
  local log=$debian_build/make-debs.log
  cmake --build --preset debian -j "$(nproc)" >"$log" 2>&1 ||
    { tail -n 30 "$log" >&2; fail "the debian preset did not build (log: $log)"; }
  rm -f "$debian_build"/*.deb
  (cd "$debian_build" && cpack -G DEB >/dev/null 2>&1) || fail "CPack failed"
  deb=$(echo "$debian_build"/cgene_*.deb)
  [ -f "$deb" ] || fail "CPack made no package cgene"
  python_deb=$(find "$debian_build" -maxdepth 1 -name 'python3-cgene_*.deb')
  debs=("$deb")
  [ -z "$python_deb" ] || debs+=("$python_deb")
}
