#!/usr/bin/env bash
# Which lines a fuzz target reaches over its seeds: builds the target with clang's source-based
# coverage in build/coverage (no sanitizers), plays every seed once and prints the line listing of
# the source files named (all files of the client when none is named). Fails when the listing
# would name none of them, as it would if the coverage data's paths no longer matched the sources.
#   scripts/fuzz_coverage.sh <fuzz target> <seed folder> [source file ...]
set -euo pipefail
usage="usage: fuzz_coverage.sh <fuzz target> <seed folder> [source file ...]"
target=${1:?$usage}
seeds=$(cd "${2:?$usage}" && pwd)
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build/coverage"
# Configured each time, so that a tree made by an older version of this script takes today's options.
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DMAHJONG_FUZZ=ON \
      -DMAHJONG_COVERAGE=ON >/dev/null
cmake --build "$dir" --target "$target" >&2
profiles="$dir/profiles/$target"
rm -rf "$profiles"
mkdir -p "$profiles"
program="$dir/tests/fuzz/$target"
find "$seeds" -type f -print0 | sort -z | (cd "$profiles" &&
  xargs -0 env LLVM_PROFILE_FILE="$profiles/%p.profraw" QT_QPA_PLATFORM=offscreen "$program" >/dev/null 2>&1)
llvm-profdata-14 merge -sparse "$profiles"/*.profraw -o "$profiles.profdata"
# The client's libraries are shared in this tree: each one is an object of its own.
objects=()
while IFS= read -r library; do
  objects+=(-object "$library")
done < <(find "$dir/lib/jadewick-mahjong" -name 'libmahjong_*.so' | sort)
sources=("${@:-$root/src}")
# Headers alone do not count: the target's own files name them with their whole paths anyway.
pattern="\"filename\":\"$root/src/[^\"]*\\.cpp\""
if [ $# -gt 0 ]; then
  pattern="\"filename\":\"/"
fi
listed=$(llvm-cov-14 export -summary-only "$program" "${objects[@]}" -instr-profile="$profiles.profdata" \
  "${sources[@]}" 2>/dev/null | grep -o "\"filename\":\"[^\"]*\"" | grep -c "$pattern" || true)
if [ "$listed" -eq 0 ]; then
  echo "fuzz_coverage.sh: the coverage data of $target names no source file of ${sources[*]}:" \
       "its paths do not match the sources' (see MAHJONG_COVERAGE in cmake/MahjongHelpers.cmake)" >&2
  exit 1
fi
llvm-cov-14 show "$program" "${objects[@]}" -instr-profile="$profiles.profdata" -show-line-counts-or-regions \
  "${sources[@]}"
