#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds, and then runs the window or the tests.
#   ./build.sh run     build and open the window (without a display: save a picture of it)
#   ./build.sh test    build and run every test
#   ./build.sh build   build only
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ pkg-config git libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev zlib1g-dev qt6-base-dev qt6-svg-dev libgl-dev xvfb xauth xdotool fonts-liberation2
  clang-format librsvg2-bin dpkg-dev file groff-base appstream desktop-file-utils x11-utils)

install_missing() {
  local missing=()
  for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}"
}

build() {
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$(nproc)"
}

case "${1:-run}" in
  run)
    install_missing
    build
    exec tools/open-window build
    ;;
  test)
    install_missing
    build
    ctest --preset default -j "$(nproc)"
    ;;
  build)
    install_missing
    build
    ;;
  *)
    echo "usage: ./build.sh [run|test|build]" >&2
    exit 2
    ;;
esac
