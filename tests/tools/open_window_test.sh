#!/usr/bin/env bash
# Without a display, opening the window says so in its first line, saves a picture of the
# window after "Fig. I 2-1", names the file, says how to open the window on a desktop, and ends.
# The picture is of that run: its record replays to the data file of the figure's button.
set -euo pipefail
open_window=$1
build=$2
picture=$build/window-fig-i-2-1.png
rm -f "$picture"

status=0
output=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 120 "$open_window" "$build" 2>&1) || status=$?
fail() {
  echo "$1"
  echo "--- output:"
  echo "$output"
  exit 1
}
[ "$status" -eq 0 ] || fail "ended with status $status"
[[ $(head -n 1 <<<"$output") == "No display"* ]] || fail "the first line does not say there is no display"
grep -qF "$picture" <<<"$output" || fail "the picture's file is not named"
grep -q "desktop" <<<"$output" || fail "nothing says how to open the window on a desktop"
[ -s "$picture" ] || fail "no picture at $picture"
[ "$(head -c 8 "$picture" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "$picture is not a PNG picture"

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$build/cgene-batch" --data "$data/figure.txt" "I 2-1" ||
  fail "cgene-batch did not run figure I 2-1"
"$build/cgene-batch" --replay "$picture" --data "$data/replayed.txt" ||
  fail "$picture carries no run record that replays"
cmp -s "$data/figure.txt" "$data/replayed.txt" ||
  fail "$picture is not the picture of the run of figure I 2-1: its replay writes other lines"
