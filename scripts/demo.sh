#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the demonstration.
# Without a display it paints the demonstration form into build/form1.png
# instead, and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake --preset release >/dev/null
cmake --build build -j"$(nproc)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/gxdemo "$@"
fi
build/bin/gxdemo --screenshot build/form1.png --ticks 25
echo "no display here: painted the demonstration form after 25 ticks into build/form1.png"
