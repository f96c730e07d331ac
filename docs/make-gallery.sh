#!/usr/bin/env bash
# Remakes docs/gallery: the 31 figures with their defaults, by cgene-batch --all, as small
# PNGs drawn from their SVG pictures, and prints the README's gallery table.
# Needs a build (./build.sh build) and rsvg-convert (Debian's librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v rsvg-convert >/dev/null || { echo "needs rsvg-convert: apt-get install librsvg2-bin" >&2; exit 1; }
catalogue=$(mktemp -d)
trap 'rm -rf "$catalogue"' EXIT
build/cgene-batch --seed 1 --all "$catalogue" 2>/dev/null
rm -f docs/gallery/*.png
for svg in "$catalogue"/*.svg; do
  rsvg-convert -w 280 "$svg" -o "docs/gallery/$(basename "$svg" .svg).png"
done
# Four figures a row, each linked to its picture.
cells=()
for png in docs/gallery/*.png; do
  name=$(basename "$png" .png)
  caption="Fig. ${name#*-}"
  cells+=("[![${caption//_/ }]($png)]($png)<br>${caption//_/ }")
done
echo "| | | | |"
echo "|---|---|---|---|"
for ((i = 0; i < ${#cells[@]}; i += 4)); do
  printf '| %s | %s | %s | %s |\n' "${cells[i]}" "${cells[i + 1]:-}" "${cells[i + 2]:-}" "${cells[i + 3]:-}"
done
