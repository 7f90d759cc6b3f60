#!/usr/bin/env bash
# Builds the page a second time from a copy of the tracked sources at another
# path, in another build folder, and fails unless its bytes are those of the
# first: nothing of the build's place or time may reach the page.
#   web/reproducible_page_test.sh path/to/ketrim.html WORK_DIR
set -uo pipefail

page=$(realpath "$1")
work=$(realpath -m "$2")
root=$(cd "$(dirname "$0")/.." && pwd)
source="$work/elsewhere/ketrim-source"

rm -rf "$work"
mkdir -p "$source"
(cd "$root" && git ls-files -z | tar --null -T - -cf -) | tar -xf - -C "$source"
emcmake cmake -S "$source" -B "$work/build" -DCMAKE_BUILD_TYPE=Release >/dev/null &&
  cmake --build "$work/build" -j "$(nproc)" --target ketrim_page >/dev/null || { echo "reproducible_page: the second build failed"; exit 1; }

if cmp -s "$page" "$work/build/ketrim.html"; then
  echo "reproducible_page: 1 passed, 0 failed"
else
  echo "FAILED: $work/build/ketrim.html differs from $page at $(cmp "$page" "$work/build/ketrim.html" | head -1)"
  echo "reproducible_page: 0 passed, 1 failed"
  exit 1
fi
