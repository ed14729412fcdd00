#!/usr/bin/env bash
# Which lines a fuzz target reaches over its seeds: builds the target with clang's source-based
# coverage in build/coverage (no sanitizers), plays every seed once and prints the line listing of
# the source files named (all files of the client when none is named).
#   scripts/fuzz_coverage.sh <fuzz target> <seed folder> [source file ...]
set -euo pipefail
target=${1:?usage: fuzz_coverage.sh <fuzz target> <seed folder> [source file ...]}
seeds=$(cd "${2:?usage: fuzz_coverage.sh <fuzz target> <seed folder> [source file ...]}" && pwd)
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build/coverage"
flags="-fprofile-instr-generate -fcoverage-mapping"
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DMAHJONG_FUZZ=ON \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" \
        -DCMAKE_MODULE_LINKER_FLAGS="$flags"
fi
cmake --build "$dir" --target "$target"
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
llvm-cov-14 show "$program" "${objects[@]}" -instr-profile="$profiles.profdata" -show-line-counts-or-regions \
  "${@:-$root/src}"
