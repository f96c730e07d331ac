#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds, and then runs the window or the tests.
#   ./build.sh run     build and open the window
#   ./build.sh test    build and run every test
#   ./build.sh build   build only
#   ./build.sh web     build the page (WebAssembly, in build-web/)
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ pkg-config git libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev qt6-base-dev qt6-svg-dev libgl-dev xvfb xauth fonts-liberation2
  clang-format)

# The page's build and its browser: only `./build.sh web` needs them.
web_packages=(emscripten chromium)

install_missing() {  # install_missing [PACKAGE ...], the native set by default
  local missing=()
  [ $# -eq 0 ] && set -- "${packages[@]}"
  for package in "$@"; do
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

# emscripten's optimiser needs Debian's acorn, which a node from elsewhere does not look for.
build_web() {
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  emcmake cmake --preset web >/dev/null
  cmake --build --preset web -j "$(nproc)"
}

case "${1:-run}" in
  run)
    install_missing
    build
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "No display: starting the window on a virtual screen (xvfb-run)." >&2
      exec xvfb-run -a build/cgene
    fi
    exec build/cgene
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
  web)
    install_missing "${web_packages[@]}"
    build_web
    ;;
  *)
    echo "usage: ./build.sh [run|test|build|web]" >&2
    exit 2
    ;;
esac
