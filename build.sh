#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds, and then runs the window or the tests.
#   ./build.sh run     build and open the window
#   ./build.sh test    build and run every test
#   ./build.sh build   build only
#   ./build.sh fuzz [SECONDS [FORKS]]
#                      build the libFuzzer targets (clang) and run each SECONDS (60) long, in
#                      FORKS parallel processes (1); a finding stops with its input saved
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ pkg-config git libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev qt6-base-dev qt6-svg-dev libgl-dev xvfb xauth fonts-liberation2
  clang-format)
# The fuzz build needs no window: clang with its fuzzer and sanitizer runtimes instead.
fuzz_packages=(cmake ninja-build nlohmann-json3-dev clang libclang-rt-14-dev)

install_missing() {  # install_missing PACKAGE...
  local missing=()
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

# Each target grows its own corpus in build-fuzz/corpus/<what>/ from the seeds in
# tests/fuzz/corpus/<what>/; a finding is saved in build-fuzz/findings/.
fuzz() {  # fuzz SECONDS FORKS
  local seconds=$1 forks=$2 target what parallel=()
  [ "$forks" -gt 1 ] && parallel=(-fork="$forks")
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$(nproc)"
  mkdir -p build-fuzz/findings
  for target in build-fuzz/fuzz_*; do
    what=${target#build-fuzz/fuzz_}
    mkdir -p "build-fuzz/corpus/$what"
    echo "fuzz_$what: $seconds s"
    "$target" -max_total_time="$seconds" "${parallel[@]}" -timeout=25 -print_final_stats=1 \
      -artifact_prefix=build-fuzz/findings/ "build-fuzz/corpus/$what" "tests/fuzz/corpus/$what"
  done
}

case "${1:-run}" in
  run)
    install_missing "${packages[@]}"
    build
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "No display: starting the window on a virtual screen (xvfb-run)." >&2
      exec xvfb-run -a build/cgene
    fi
    exec build/cgene
    ;;
  test)
    install_missing "${packages[@]}"
    build
    ctest --preset default -j "$(nproc)"
    ;;
  build)
    install_missing "${packages[@]}"
    build
    ;;
  fuzz)
    install_missing "${fuzz_packages[@]}"
    fuzz "${2:-60}" "${3:-1}"
    ;;
  *)
    echo "usage: ./build.sh [run|test|build|fuzz [SECONDS [FORKS]]]" >&2
    exit 2
    ;;
esac
