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
# banded decoding of large pictures; zlib1g-dev: packing their tiles.
PACKAGES="build-essential cmake ninja-build pkg-config g++ clang libclang-rt-14-dev llvm
libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libpng-dev zlib1g-dev nlohmann-json3-dev
libgtest-dev libgmock-dev libbenchmark-dev
python3 python3-cairo python3-pil fonts-dancingscript valgrind desktop-file-utils time xvfb"
# shellcheck disable=SC2086
exec sh "$(dirname "$0")/apt-install.sh" $PACKAGES
