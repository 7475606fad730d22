#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are absent.
set -euo pipefail
packages=(cmake g++ make qt6-base-dev libgtest-dev libbenchmark-dev xvfb xauth xdotool
          imagemagick fonts-liberation2 fonts-nanum qt6-tools-dev designer-qt6
          dbus at-spi2-core python3-pyatspi clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
