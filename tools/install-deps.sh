#!/bin/sh
# Installs the Debian packages the build, the tests and the art tools need,
# only those that are missing. Works as root or through sudo.
set -eu
# clang with libclang-rt-14-dev: the sanitizer and libFuzzer runtimes of the
# asan and fuzz presets; llvm: llvm-symbolizer, for sanitizer reports with
# file and line; valgrind: the memcheck test (make valgrind);
# desktop-file-utils: the package test validates the desktop entry;
# time: GNU time, which make bench reads the peak memory from; xvfb: the
# window make bench measures the resting app in; libpng-dev: the app's
# banded decoding of large pictures.
PACKAGES="build-essential cmake ninja-build pkg-config g++ clang libclang-rt-14-dev llvm
libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libpng-dev nlohmann-json3-dev
libgtest-dev libgmock-dev libbenchmark-dev
python3 python3-cairo python3-pil fonts-dancingscript valgrind desktop-file-utils time xvfb"
missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0
echo "Installing missing packages:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; elif command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
  echo "These Debian packages are missing and neither root nor sudo is available:$missing" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
