#!/usr/bin/env bash
# Installs what is missing, configures, builds everything and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

"$root/scripts/install-deps.sh" test
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
