#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets (preset fuzz, build-fuzz/) and runs each for
# SECONDS (default 60) from a copy of its seed corpus under fuzz/corpus/.
# Any crash, sanitizer report, leak or input slower than 10 s fails; the
# input is left in build-fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
export QT_QPA_PLATFORM=offscreen
cmake --preset fuzz >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzzers
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp
status=0
for target in formreader edit paint; do
  work=build-fuzz/findings/$target
  rm -rf "$work" && mkdir -p "$work/corpus"
  cp fuzz/corpus/$target/* "$work/corpus/"
  echo "fuzz_$target: $seconds s"
  if ! build-fuzz/bin/fuzz_$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 \
      -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" >"$work/log" 2>&1; then
    status=1
    echo "fuzz_$target FAILED:"
    grep -E "ERROR|runtime error|rule broken|Test unit written|timeout" "$work/log" | head -20
  fi
  grep -E "^stat::number_of_executed_units|^Done" "$work/log" || true
done
exit $status
