#!/usr/bin/env bash
# Installs what is missing, builds in Release and shows the sample form.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake --preset release >/dev/null
cmake --build build -j"$(nproc)"
build/bin/gxrender samples/dotlabels.form build/dotlabels.png
echo "rendered samples/dotlabels.form to build/dotlabels.png"
if [ -n "${DISPLAY:-}" ] && command -v display >/dev/null; then display build/dotlabels.png; fi
