#!/usr/bin/env bash
# Builds an artifact a second time from a copy of the tracked sources at
# another path, in another build folder, and fails unless its bytes are those
# of the first: nothing of the build's place or time may reach it.
#   tools/reproducible_build_test.sh ARTIFACT WORK_DIR TARGET PATH_IN_BUILD CONFIGURE...
# CONFIGURE is the configure command without -S and -B, e.g.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release
set -uo pipefail

artifact=$(realpath "$1")
work=$(realpath -m "$2")
target=$3
built=$4
shift 4
root=$(cd "$(dirname "$0")/.." && pwd)
source="$work/elsewhere/ketrim-source"
name=$(basename "$artifact")

rm -rf "$work"
mkdir -p "$source"
(cd "$root" && git ls-files -z | tar --null -T - -cf -) | tar -xf - -C "$source"
"$@" -S "$source" -B "$work/build" >/dev/null &&
  cmake --build "$work/build" -j "$(nproc)" --target "$target" >/dev/null || { echo "reproducible_build: the second build of $name failed"; exit 1; }

if cmp -s "$artifact" "$work/build/$built"; then
  echo "reproducible_build: $name, 1 passed, 0 failed"
else
  echo "FAILED: $work/build/$built differs from $artifact at $(cmp "$artifact" "$work/build/$built" | head -1)"
  echo "reproducible_build: $name, 0 passed, 1 failed"
  exit 1
fi
