#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
# Checks that every C++ file of the tree is as .clang-format lays it out, with
# the clang-format that scripts/deps.sh installs; with --fix, formats them.
#
#   scripts/format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  "$format" -i "${files[@]}"
  exit 0
fi
if ! "$format" --dry-run --Werror "${files[@]}" 2>/tmp/gx-format.$$; then
  grep -E '^[^ ].*: (error|warning):' /tmp/gx-format.$$ | cut -d: -f1 | sort -u |
    sed 's/^/not formatted: /' >&2
  rm -f /tmp/gx-format.$$
  echo "run scripts/format.sh --fix" >&2
  exit 1
fi
rm -f /tmp/gx-format.$$
echo "formatting: ${#files[@]} files as .clang-format has them"
