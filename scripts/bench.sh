#!/usr/bin/env bash
# Builds every benchmark optimised in a tree of its own (build/bench: Release, no tests; never the
# client's build/release) and runs them one after another. Each prints its figures beside their
# baselines and goals; at the end the goal lines of all of them are gathered, with the load
# average before and after the run, since every figure is a ratio taken on a machine that may be
# busy with something else.
#   scripts/bench.sh [bench_name...]    (default: every bench_* in benchmarks/CMakeLists.txt)
# Benchmarks that report throughput run three times and give their medians.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build/bench"

mapfile -t all < <(sed -n 's/^add_executable(\(bench_[A-Za-z0-9_]*\) .*/\1/p' "$root/benchmarks/CMakeLists.txt")
if [ $# -gt 0 ]; then
  names=("$@")
  for name in "${names[@]}"; do
    if ! printf '%s\n' "${all[@]}" | grep -qx -- "$name"; then
      echo "bench.sh: no benchmark named $name (there are: ${all[*]})" >&2
      exit 2
    fi
  done
else
  names=("${all[@]}")
fi

# Configured every time, so that the tree stays optimised whatever was changed in its cache.
generator=()
[ -f "$dir/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S "$root" -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DMAHJONG_TESTS=OFF -DMAHJONG_BENCHMARKS=ON \
  -DMAHJONG_SANITIZE=OFF -DMAHJONG_FUZZ=OFF >/dev/null
cmake --build "$dir" --target "${names[@]}"

# The widget benchmarks draw off screen; the start-up one runs the client on an Xvfb of its own.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
load_before=$(uptime)
summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
failed=()
for name in "${names[@]}"; do
  args=()
  if grep -q runWithSummary "$root/benchmarks/$name.cpp"; then
    args=(--benchmark_repetitions=3 --benchmark_report_aggregates_only=true --benchmark_color=false)
  fi
  echo "=== $name"
  if ! "$dir/benchmarks/$name" "${args[@]}" 2>&1 | tee "$summary.out"; then
    failed+=("$name")
  fi
  # The lines that hold a goal ("goal"/"target" lines and summary rows with one) and failed benchmarks.
  grep -iE 'goals?:|targets?:|>= [0-9.]+ (met|not met)|ERROR OCCURRED' "$summary.out" | sed "s/^/$name: /" >>"$summary" || true
  rm -f "$summary.out"
done

echo
echo "=== goals"
cat "$summary"
echo "load before: $load_before"
echo "load after:  $(uptime)"
if [ ${#failed[@]} -gt 0 ]; then
  echo "bench.sh: failed: ${failed[*]}" >&2
  exit 1
fi
