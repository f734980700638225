#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-run"

"$root/scripts/install-deps.sh" run
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZW_BUILD_TESTS=OFF -DZW_BUILD_BENCH=OFF
cmake --build "$build" --parallel

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<EOF
Zettelwerk is built ($build/zettelwerk), but there is no display to show it on.
Start this command from a desktop session, or over SSH with X forwarding
(ssh -X). Without a screen it can still run on a virtual display, where
nothing is seen: xvfb-run -a $0
EOF
  exit 1
fi
exec "$build/zettelwerk" "$@"
