#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds, and then runs the window or the tests.
#   ./build.sh run     build and open the window (without a display: save a picture of it)
#   ./build.sh test    build the window and the page, and run every test (the page's in chromium)
#   ./build.sh build   build only
#   ./build.sh web     build the page (WebAssembly, in build-web/) and serve it on 127.0.0.1
#   ./build.sh fuzz [SECONDS [FORKS]]
#                      build the libFuzzer targets (clang) and run each SECONDS (60) long, in
#                      FORKS parallel processes (1); a finding stops with its input saved
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ pkg-config git libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev zlib1g-dev qt6-base-dev qt6-svg-dev libgl-dev xvfb xauth xdotool fonts-liberation2
  clang-format librsvg2-bin dpkg-dev file groff-base help2man appstream desktop-file-utils x11-utils
  openbox python3-pyatspi at-spi2-core dbus-daemon python3 pybind11-dev python3-dev python3-numpy
  python3-pandas python3-matplotlib time
  python3-pytest python3-hypothesis python3-nbclient python3-nbformat python3-ipykernel
  python3-distributed)

# The page's build, its browser and its tests' node: `./build.sh web` and the tests need them.
# chromium-sandbox is chromium's sandbox where the kernel gives no user namespaces (a chroot,
# many containers): without it chromium does not start for an ordinary user there.
web_packages=(emscripten chromium chromium-sandbox nlohmann-json3-dev)
command -v npm >/dev/null || web_packages+=(nodejs npm)
# The fuzz build needs no window: clang with its fuzzer and sanitizer runtimes instead.
fuzz_packages=(cmake ninja-build nlohmann-json3-dev zlib1g-dev clang libclang-rt-14-dev)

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

# The browser tests' packages, exactly as package-lock.json pins them; they drive Debian's
# chromium and never fetch a browser of their own.
install_node_packages() {
  [ -d node_modules/puppeteer-core ] && [ node_modules/.package-lock.json -nt package-lock.json ] &&
    return
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund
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

# The native tests and the browser tests both run, whatever the first gave; each prints its
# summary, both are repeated at the end, and the command fails when either failed.
run_all_tests() {
  local native=0 browser=0 logs
  logs=$(mktemp -d)
  ctest --preset default -j "$(nproc)" 2>&1 | tee "$logs/native" || native=$?
  npm test 2>&1 | tee "$logs/browser" || browser=$?
  echo
  echo "Native tests (ctest): $(grep -E '^[0-9]+% tests passed' "$logs/native" || echo 'no summary')"
  # A skipped test says why in its own output, which ctest keeps in its log.
  awk '/^\[ RUN      \] /{name=$4} /: Skipped$/{getline reason; print "  skipped " name ": " reason}' \
    build/Testing/Temporary/LastTest.log 2>/dev/null || true
  echo "Browser tests (node --test in chromium): $(grep -E '^# (tests|pass|fail|cancelled|skipped) ' \
    "$logs/browser" | sed 's/^# //' | paste -sd, - | sed 's/,/, /g' || echo 'no summary')"
  # When chromium did not start, every test of its file is cancelled: the first reason why.
  # The reporter quotes it: in '...' with '' for a quote, or in "..." with \" for one.
  grep -m 1 -o "chromium (.*) did not start: .*" "$logs/browser" |
    sed -E "s/['\"]\$//; s/''/'/g; s/\\\\\"/\"/g; s/^/  /" || true
  rm -rf "$logs"
  local failed=()
  [ "$native" -eq 0 ] || failed+=("the native tests")
  [ "$browser" -eq 0 ] || failed+=("the browser tests")
  if [ ${#failed[@]} -gt 0 ]; then
    echo "Failed: ${failed[0]}${failed[1]:+ and ${failed[1]}}."
    return 1
  fi
  echo "All tests passed."
}

case "${1:-run}" in
  run)
    install_missing
    build
    exec tools/open-window build
    ;;
  test)
    install_missing
    install_missing "${web_packages[@]}"
    install_node_packages
    build
    build_web
    run_all_tests
    ;;
  build)
    install_missing
    build
    ;;
  web)
    install_missing "${web_packages[@]}"
    install_node_packages
    build_web
    exec node web/serve.mjs "${CGENE_PORT:-8080}"
    ;;
  fuzz)
    install_missing "${fuzz_packages[@]}"
    fuzz "${2:-60}" "${3:-1}"
    ;;
  *)
    echo "usage: ./build.sh [run|test|build|web|fuzz [SECONDS [FORKS]]]" >&2
    exit 2
    ;;
esac
