#!/usr/bin/env bash
# Builds a target a second time from a copy of the tracked sources at another
# path, in another build folder, and fails unless each named file or folder
# has the bytes of the first build: nothing of the build's place or time may
# reach them.
#   tools/reproducible_build_test.sh WORK_DIR TARGET FIRST_BUILD PATH... -- CONFIGURE...
# PATH is a file or folder inside the build folder; CONFIGURE is the configure
# command without -S and -B, e.g.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release
# JOBS, as make's, limits the build's jobs; every core otherwise.
set -uo pipefail

work=$(realpath -m "$1")
target=$2
first=$(realpath "$3")
shift 3
paths=()
while [[ $# -gt 0 && "$1" != "--" ]]; do
  paths+=("$1")
  shift
done
shift
root=$(cd "$(dirname "$0")/.." && pwd)
source="$work/elsewhere/ketrim-source"

rm -rf "$work"
mkdir -p "$source"
(cd "$root" && git ls-files -z | tar --null -T - -cf -) | tar -xf - -C "$source"
"$@" -S "$source" -B "$work/build" >/dev/null &&
  cmake --build "$work/build" -j "${JOBS:-$(nproc)}" --target "$target" >/dev/null || { echo "reproducible_build: the second build of $target failed"; exit 1; }

passed=0
failed=0
for path in "${paths[@]}"; do
  if diff -r -q "$first/$path" "$work/build/$path" >/dev/null; then
    passed=$((passed + 1))
  else
    echo "FAILED: $work/build/$path differs from $first/$path:"
    diff -r -q "$first/$path" "$work/build/$path" | head -5
    failed=$((failed + 1))
  fi
done
echo "reproducible_build: $target, $passed passed, $failed failed"
[[ $failed -eq 0 ]]
