#!/usr/bin/env bash
# The layer check passes on the tree, draws the house that docs/development.md shows, and names
# each planted include that points up or across.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
source_root=$(dirname "$check")/..
"$check" "$source_root"

# The house in the developers' guide is the one the includes build today.
drawn=$("$check" --house "$source_root" | grep -v '^check-layers:')
shown=$(awk 'BEGIN { block = "" } /^```/ { if (inside && block ~ /\nsheet +\(nothing of ours\)\n$/) {
               printf "%s", block; exit } inside = !inside; block = "\n"; next }
             inside { block = block $0 "\n" }' "$source_root/docs/development.md" | sed '1d')
if [ "$drawn" != "$shown" ]; then
  echo "docs/development.md shows another house than tools/check-layers --house draws:"
  diff <(echo "$shown") <(echo "$drawn") || true
  exit 1
fi

plant() {  # plant FILE LINE
  mkdir -p "$tree/$(dirname "$1")"
  printf '#pragma once\n%s\n' "$2" >>"$tree/$1"
}
# Includes that keep to the layers.
plant sheet/a.h '#include "sheet/b.h"'
plant models/m.cpp '#include "run/run_context.h"'
plant batch/b.cpp '#include "window/window_picture.h"'
plant window/w.cpp '#include <QWidget>'
plant run/moc.cpp '#include "moc_file.cpp"'
plant python/p.cpp '#include "workbench/workbench.h"'
plant workbench/record/r.cpp '#include "workbench/sweep/sweep.h"'
plant workbench/sweep/s.cpp '#include "workbench/table/tidy_table.h"'
plant workbench/table/t.cpp '#include "workbench/workbench.h"'
"$check" "$tree" >/dev/null

# Each of these must be reported, naming the file and the include.
plant sheet/a.h '#include "run/canvas.h"'
plant run/r.cpp '  #  include "workbench/workbench.h"'
plant models/m.cpp '#include "window/main_window.h"'
plant workbench/w.h '#include "tests/support/figure_harness.h"'
plant batch/b.cpp '#include "window/main_window.h"'
plant window/w.cpp '#include "batch/batch_run.h"'
plant run/q.cpp '#include <QtCore/QString>'
plant python/p.cpp '#include "batch/batch_run.h"'
plant workbench/sweep/s.cpp '#include "workbench/record/run_record.h"'
plant workbench/describe/d.cpp '#include "workbench/view/picture_name.h"'
plant workbench/core.cpp '#include "workbench/sweep/sweep.h"'
if output=$("$check" "$tree" 2>/dev/null); then
  echo "the planted includes were not reported"
  exit 1
fi
for expected in 'sheet/a.h:4: includes "run/canvas.h"' 'run/r.cpp:2: includes "workbench/workbench.h"' \
  'models/m.cpp:4: includes "window/main_window.h"' 'workbench/w.h:2: includes "tests/support' \
  'batch/b.cpp:4: includes "window/main_window.h"' 'window/w.cpp:4: includes "batch/batch_run.h"' \
  'run/q.cpp:2: includes Qt' 'python/p.cpp:4: includes "batch/batch_run.h"' \
  'workbench/sweep/s.cpp:4: includes "workbench/record/run_record.h": layer workbench/sweep' \
  'workbench/describe/d.cpp:2: includes "workbench/view/picture_name.h"' \
  'workbench/core.cpp:2: includes "workbench/sweep/sweep.h": layer workbench may'; do
  grep -qF "$expected" <<<"$output" || { echo "not reported: $expected"; echo "$output"; exit 1; }
done
[ "$(wc -l <<<"$output")" -eq 11 ] || { echo "unexpected reports:"; echo "$output"; exit 1; }
echo "every planted include was reported"
