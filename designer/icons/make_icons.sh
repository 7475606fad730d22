#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
# Paints the palette icons: icons.form holds one small control of each class
# side by side; gxrender paints it and each 22 x 22 cell becomes an icon.
# Usage: designer/icons/make_icons.sh [build/bin/gxrender]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
render="${1:-$here/../../build/bin/gxrender}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
LC_ALL=C "$render" "$here/icons.form" "$tmp/all.png"
x=0
for name in label edit graphicbar dotlabel segment; do
  convert "$tmp/all.png" -crop "22x22+$x+0" +repage -strip "$here/$name.png"
  x=$((x + 26))
done
