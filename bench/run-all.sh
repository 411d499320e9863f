#!/bin/sh
# Runs every benchmark of the project from the repository root after a build
# into ./build (cmake -S . -B build && cmake --build build --target nighttrail_bench).
set -e
cd "$(dirname "$0")/.."
./build/bench/nighttrail_bench "$@"
