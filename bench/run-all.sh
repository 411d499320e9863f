#!/bin/sh
# Every performance figure of the app, from the repository root after a build
# into ./build (make build), or into the build folder given as NT_BUILD_DIR.
#   1. the core benchmarks (route searches against the enumeration, autosave)
#   2. the app benchmarks (board frames at 1334x750, start-up, board scene)
#   3. whole-process measures: start to the menu's first drawn frame, peak
#      memory of a headless scripted game, the installed size
# Arguments are handed to both benchmark programs (e.g. --benchmark_filter=Frame).
set -e
cd "$(dirname "$0")/.."
root=$(pwd)
build=${NT_BUILD_DIR:-build}
case $build in /*) ;; *) build=$root/$build ;; esac

echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(nproc) cpus," \
  "$(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo), $(uname -sr)"
echo "build: $build ($(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt"))"

echo; echo "=== core benchmarks"
"$build/bench/nighttrail_bench" "$@"
if [ -x "$build/bench/nighttrail_app_bench" ]; then
  echo; echo "=== app benchmarks"
  "$build/bench/nighttrail_app_bench" "$@"
fi

app=$build/nighttrail
[ -x "$app" ] || { echo "no app at $app: whole-process measures skipped"; exit 0; }
work=$(mktemp -d "${TMPDIR:-/tmp}/nighttrail-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM PIPE  # so the scratch folder goes on a signal too

echo; echo "=== whole process"
# Start to the menu's first frame, whole process: the process starts, builds
# the menu in its first frame and exits (headless, the app draws only for a
# shot); then the same with that frame drawn and written as a PNG. Median of
# 11 runs each.
startup() {
  runs=""
  for i in 1 2 3 4 5 6 7 8 9 10 11; do
    rm -rf "$work/docs"
    t0=$(date +%s%N)
    "$app" --headless --documents "$work/docs" --script "$2"
    t1=$(date +%s%N)
    runs="$runs $(( (t1 - t0) / 1000 ))"
  done
  echo "$runs" | tr ' ' '\n' | grep . | sort -n | awk -v what="$1" '{ v[NR] = $1 } END {
    printf "%s: median %.1f ms (fastest %.1f, slowest %.1f; 11 runs)\n", what, v[int((NR + 1) / 2)] / 1000, v[1] / 1000, v[NR] / 1000 }'
}
printf 'wait 10\nquit\n' > "$work/first_frame.txt"
printf 'wait 10\nshot %s/first.png\nquit\n' "$work" > "$work/first_frame_shot.txt"
startup "start to the menu's first frame and exit" "$work/first_frame.txt"
startup "start to the menu's first frame drawn, written as PNG, and exit" "$work/first_frame_shot.txt"

# Peak memory of the whole committed game played headless (its shots and
# dumps go to the scratch folder).
mkdir -p "$work/game/out"
(cd "$work/game" && /usr/bin/time -v "$app" --headless --documents "$work/game/docs" \
  --script "$root/tests/e2e/full_game.txt" > /dev/null 2> "$work/time.txt") || {
  cat "$work/time.txt"
  exit 1
}
awk -F': ' '/Maximum resident set size/ { printf "peak memory of the scripted full game (headless): %.1f MiB (%s KiB)\n", $2 / 1024, $2 }
            /Elapsed \(wall clock\)/ { print "  its wall time: " $2 }' "$work/time.txt"

# The installed app: binary, resources, desktop entry, icon, licences.
cmake --install "$build" --prefix "$work/install" > /dev/null
total=$(du -sk "$work/install" | cut -f1)
binary=$(du -sk "$work/install/bin/nighttrail" | cut -f1)
resources=$(du -sk "$work/install/share/nighttrail" | cut -f1)
strip -o "$work/stripped" "$work/install/bin/nighttrail"
stripped=$(du -sk "$work/stripped" | cut -f1)
echo "installed size: $total KiB in all; the binary $binary KiB ($stripped KiB stripped), resources $resources KiB"
