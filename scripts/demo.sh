#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
# Installs what building and running the demonstration needs, builds it in
# Release and starts it. Without a display it paints the demonstration form
# into build/form1.png instead, and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh build
# A new build tree leaves out the tests, the benchmarks and the Designer
# plugin, whose packages are not installed here; a tree that has them
# (scripts/test.sh turns them on) keeps them.
if [ -f build/CMakeCache.txt ]; then
  cmake --preset release >/dev/null
else
  cmake --preset release -DGX_BUILD_TESTS=OFF -DGX_BUILD_BENCH=OFF \
    -DGX_BUILD_DESIGNER_PLUGIN=OFF >/dev/null
fi
cmake --build build -j"$(nproc)" --target gxdemo gxrender
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/gxdemo "$@"
fi
build/bin/gxdemo --screenshot build/form1.png --ticks 25
echo "no display here: painted the demonstration form after 25 ticks into build/form1.png"
