#!/usr/bin/env bash
# Builds a second ketrim.exe from a copy of the tracked sources at another
# path, in another build folder, and fails unless its bytes are those of the
# first: nothing of the build's place or time may reach the program.
#   harness/reproducible_build_test.sh path/to/ketrim.exe WORK_DIR
set -uo pipefail

exe=$(realpath "$1")
work=$(realpath -m "$2")
root=$(cd "$(dirname "$0")/.." && pwd)
source="$work/elsewhere/ketrim-source"

rm -rf "$work"
mkdir -p "$source"
(cd "$root" && git ls-files -z | tar --null -T - -cf -) | tar -xf - -C "$source"
cmake -S "$source" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null &&
  cmake --build "$work/build" -j "$(nproc)" --target ketrim >/dev/null || { echo "reproducible_build: the second build failed"; exit 1; }

if cmp -s "$exe" "$work/build/ui/ketrim.exe"; then
  echo "reproducible_build: 1 passed, 0 failed"
else
  echo "FAILED: $work/build/ui/ketrim.exe differs from $exe at $(cmp "$exe" "$work/build/ui/ketrim.exe" | head -1)"
  echo "reproducible_build: 0 passed, 1 failed"
  exit 1
fi
