#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
# Installs the Debian packages the project needs, only those that are absent.
#
#   scripts/deps.sh [GROUP...]
#
#   build  building the libraries, gxrender and gxdemo, and running gxdemo
#          (the fonts its form asks for)
#   test   build, plus what the tests need: GoogleTest, Google Benchmark, the
#          Designer plugin's Qt parts (Designer's private headers too: its
#          property sheet values and form DOM; the in-process editor test
#          links its components), the X server tests' tools and the
#          accessibility test's AT-SPI, and for the PyQt6 bindings SIP,
#          PyQt-builder, PyQt6 with its .sip files and uic, Python's
#          headers, pytest and pytest-benchmark; qmake and pkg-config for
#          the package tests; clang-format 14, the one the code's layout is
#          checked with
#   fuzz   build, plus clang and the clang runtime (libFuzzer, sanitizers) of
#          the clang that `clang` runs
#
# Without a group it installs all of them.
set -euo pipefail

build=(cmake g++ make qt6-base-dev fonts-liberation2 fonts-nanum)
test=(libgtest-dev libbenchmark-dev qt6-tools-dev designer-qt6
      qt6-tools-private-dev qt6-base-private-dev libxkbcommon-dev
      xvfb xauth xdotool imagemagick dbus at-spi2-core python3-pyatspi
      qmake6 pkgconf clang-format-14
      python3-dev python3-pyqt6 pyqt6-dev pyqt6-dev-tools sip-tools python3-sipbuild
      python3-pyqtbuild python3-pytest python3-pytest-benchmark)

groups=("$@")
((${#groups[@]})) || groups=(build test fuzz)
want=("${build[@]}")
fuzz=false
for g in "${groups[@]}"; do
  case "$g" in
    build) ;;
    test) want+=("${test[@]}") ;;
    fuzz) fuzz=true; want+=(clang) ;;
    *) echo "usage: $0 [build|test|fuzz]..." >&2; exit 2 ;;
  esac
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
updated=false
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "installing: ${missing[*]}"
  if ! $updated; then
    $sudo apt-get update -qq
    updated=true
  fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

install_missing "${want[@]}"

if $fuzz; then
  # The runtime has to be the one of the clang that builds: its major
  # version, from the LLVM directory `clang` lives in or from its banner.
  clang_path=$(readlink -f "$(command -v clang)")
  major=$(sed -n 's|^/usr/lib/llvm-\([0-9][0-9]*\)/.*|\1|p' <<<"$clang_path")
  [ -n "$major" ] || major=$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n1)
  if [ -z "$major" ]; then
    echo "cannot tell the version of $clang_path" >&2
    exit 1
  fi
  install_missing "libclang-rt-$major-dev"
fi
