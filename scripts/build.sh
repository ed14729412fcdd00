#!/usr/bin/env bash
# Configures and builds one of the two build trees:
#   release: optimised, for running the client (build/release)
#   test:    clang with AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer and warnings as errors (build/test)
set -euo pipefail
kind=${1:?usage: build.sh release|test [targets...]}
shift
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build/$kind"
case "$kind" in
  release)
    args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DMAHJONG_TESTS=OFF) ;;
  test)
    args=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DMAHJONG_WERROR=ON -DMAHJONG_SANITIZE=ON
          -DMAHJONG_FUZZ=ON) ;;
  *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja "${args[@]}"
fi
cmake --build "$dir" ${1:+--target "$@"}
