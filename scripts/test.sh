#!/usr/bin/env bash
# Installs what is missing, builds the test tree and runs every test, fuzz targets included.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" test
cd "$root/build/test"
ctest --output-on-failure -j "$(nproc)" "$@"
