#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
# Installs what is missing, builds in Release and with the sanitizers, and
# runs every test of both builds.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
./scripts/format.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
# scripts/demo.sh may have made build/ without the tests: turn them on.
cmake --preset release -DGX_BUILD_TESTS=ON -DGX_BUILD_BENCH=ON -DGX_BUILD_DESIGNER_PLUGIN=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
cmake --preset sanitize >/dev/null
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
./scripts/fuzz.sh 60
