#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-run"

"$root/scripts/install-deps.sh" run
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZW_BUILD_TESTS=OFF -DZW_BUILD_BENCH=OFF
cmake --build "$build" --parallel

if [ ! -x "$build/zettelwerk" ]; then
  echo "Everything is built. The window of the program does not exist yet, so there is nothing to start."
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: start this from a desktop session, or run it under Xvfb (xvfb-run -a $0)." >&2
  exit 1
fi
exec "$build/zettelwerk" "$@"
