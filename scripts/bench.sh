#!/usr/bin/env bash
# Builds in release mode and runs the benchmarks. Extra arguments go to the
# benchmark programs (for example --benchmark_filter=Wrap).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-release"

"$root/scripts/install-deps.sh" bench
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZW_BUILD_TESTS=OFF
cmake --build "$build" --parallel
for b in "$build"/bench/zw_bench_*; do
  [ -x "$b" ] || continue
  "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
done
"$root/bench/filter_bench.sh" "$build/zettelwerk"
