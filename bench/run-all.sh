#!/bin/sh
# Every performance figure of the app, from the repository root after a build
# into ./build (make build), or into the build folder given as NT_BUILD_DIR.
#   1. the core benchmarks (route searches against the enumeration, autosave,
#      the computer players' playouts and decisions), then a short arena
#   2. the app benchmarks (board frames at 1334x750, start-up, board scene)
#   3. whole-process measures: start to the menu's first drawn frame, peak
#      memory of a headless scripted game, the installed size
#   4. in a window (Xvfb; its GL is Mesa's, drawing on the CPU): frames drawn
#      and CPU at rest on the menu and the board, the old way
#      (--draw-every-frame) and now side by side, with the renderer the app
#      chooses there and with Mesa's GL; the peak memory of the scripted game
#      played there with each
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

# The computer players against each other: a short arena of every pairing
# of the greedy and strong levels (the README's table is the long one).
if [ -x "$build/nighttrail-arena" ]; then
  echo; echo "=== the arena (40 games a pairing, 3000 playouts a decision)"
  "$build/nighttrail-arena" --jack greedy,strong --detectives greedy,strong --games 40 --iterations 3000 --threads 4
fi

app=$build/nighttrail
[ -x "$app" ] || { echo "no app at $app: whole-process measures skipped"; exit 0; }
work=$(mktemp -d "${TMPDIR:-/tmp}/nighttrail-bench.XXXXXX")
xvfb_pid=""
trap 'rm -rf "$work"; [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null' EXIT
trap 'exit 1' HUP INT TERM PIPE  # so the scratch folder goes on a signal too

echo; echo "=== whole process"
# Start to the menu's first frame, whole process: the process starts, builds
# the menu in its first frame and exits (headless, the app draws only for a
# shot); then the same with that frame drawn and written as a PNG. Median of
# 11 runs each.
startup() {
  mode=${3:---headless}
  runs=""
  for i in 1 2 3 4 5 6 7 8 9 10 11; do
    rm -rf "$work/docs"
    t0=$(date +%s%N)
    "$app" $mode --documents "$work/docs" --script "$2"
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
# dumps go to the scratch folder): the board kept whole, every tile a
# texture, as before (--whole-pictures), and kept in levels, as now; then
# the board zoomed in and dragged across, where levels hold the most.
headless_game() {
  what=$1; shift
  rm -rf "$work/game" && mkdir -p "$work/game/out"
  # The last --script given wins: the full game unless another is named.
  (cd "$work/game" && /usr/bin/time -v "$app" --headless --documents "$work/game/docs" \
    --script "$root/tests/e2e/full_game.txt" "$@" > /dev/null 2> "$work/time.txt") || {
    cat "$work/time.txt"
    exit 1
  }
  awk -F': ' -v what="$what" '/Maximum resident set size/ { kib = $2 } /Elapsed \(wall clock\)/ { wall = $2 }
              END { printf "peak memory of %s: %.1f MiB (%s KiB)\n  its wall time: %s\n", what, kib / 1024, kib, wall }' \
    "$work/time.txt"
}
headless_game "the scripted full game (headless, the board kept whole: --whole-pictures)" --whole-pictures
headless_game "the scripted full game (headless, the board in levels)"
# The board zoomed in and dragged across from end to end (bench/zoom_tour.txt).
headless_game "the zoomed-in tour of the board (headless, the board kept whole)" --whole-pictures \
  --script "$root/bench/zoom_tour.txt"
headless_game "the zoomed-in tour of the board (headless, the board in levels)" --script "$root/bench/zoom_tour.txt"

# The installed app: binary, resources, desktop entry, icon, licences.
cmake --install "$build" --prefix "$work/install" > /dev/null
total=$(du -sk "$work/install" | cut -f1)
binary=$(du -sk "$work/install/bin/nighttrail" | cut -f1)
resources=$(du -sk "$work/install/share/nighttrail" | cut -f1)
strip -o "$work/stripped" "$work/install/bin/nighttrail"
stripped=$(du -sk "$work/stripped" | cut -f1)
echo "installed size: $total KiB in all; the binary $binary KiB ($stripped KiB stripped), resources $resources KiB"

echo; echo "=== in a window (Xvfb, where Mesa's GL draws on the CPU)"
command -v Xvfb > /dev/null || { echo "no Xvfb: the window measures are skipped (make bench installs it)"; exit 0; }
display=":$(( 50 + $$ % 200 ))"
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp > /dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY="$display"
ticks=$(getconf CLK_TCK)
# The renderer a dump names.
renderer_in() { sed -n 's/.*"renderer": *"\([^"]*\)".*/\1/p' "$1"; }
# Frames drawn and CPU used while the app rests for five seconds: the app's
# dumps give the frames drawn at both ends of the span, /proc the process's
# CPU time (all its threads, the GL driver's included). Each script waits
# half a second after its last dump, so the process is still there to be read.
rest() {
  what=$1 mode=$2 script=$3
  rm -rf "$work/rest" && mkdir -p "$work/rest"
  "$app" --documents "$work/rest/docs" --script "$script" $mode > /dev/null 2>&1 &
  pid=$!
  cpu_at() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
  while [ ! -s "$work/rest/a.json" ] && kill -0 "$pid" 2>/dev/null; do sleep 0.02; done
  c0=$(cpu_at); t0=$(date +%s%N)
  while [ ! -s "$work/rest/b.json" ] && kill -0 "$pid" 2>/dev/null; do sleep 0.02; done
  c1=$(cpu_at); t1=$(date +%s%N)
  wait "$pid" || true
  f0=$(sed -n 's/.*"framesDrawn": *\([0-9]*\).*/\1/p' "$work/rest/a.json")
  f1=$(sed -n 's/.*"framesDrawn": *\([0-9]*\).*/\1/p' "$work/rest/b.json")
  awk -v what="$what" -v f="$((f1 - f0))" -v c="$((c1 - c0))" -v hz="$ticks" -v ns="$((t1 - t0))" \
    -v r="$(renderer_in "$work/rest/b.json")" 'BEGIN {
    s = ns / 1e9; printf "  %-52s %5.1f frames drawn a second, %5.1f%% of a core (%s)\n", what, f / s, 100 * c / hz / s, r }'
}
printf 'wait 3000\ndump %s/rest/a.json\nwait 5000\ndump %s/rest/b.json\nwait 500\nquit\n' "$work" "$work" > "$work/menu_rest.txt"
printf 'wait 1000\ntap @newGame\nwait 400\ntap @mode.open\nwait 4000\ndump %s/rest/a.json\nwait 5000\ndump %s/rest/b.json\nwait 500\nquit\n' \
  "$work" "$work" > "$work/board_rest.txt"
startup "start to the menu's first frame in the window and exit (as the app chooses)" "$work/first_frame.txt" \
  "--renderer auto"
startup "the same with --renderer accelerated" "$work/first_frame.txt" "--renderer accelerated"
echo "at rest for 5 s, with the renderer the app chooses (in brackets):"
rest "the menu, drawing every frame (as before)" --draw-every-frame "$work/menu_rest.txt"
rest "the menu, drawing what changed" "" "$work/menu_rest.txt"
rest "the board, drawing every frame (as before)" --draw-every-frame "$work/board_rest.txt"
rest "the board, drawing what changed" "" "$work/board_rest.txt"
echo "the same with --renderer accelerated (Mesa's GL):"
rest "the board, drawing every frame (as before)" "--draw-every-frame --renderer accelerated" "$work/board_rest.txt"
rest "the board, drawing what changed" "--renderer accelerated" "$work/board_rest.txt"

# Frames drawn a second while something moves: the map dragged for a
# second, so every frame shows something new (the window's loop paces them
# to 60 a second; the software renderer has no vsync to lean on).
printf 'wait 1000\ntap @newGame\nwait 400\ntap @mode.open\nwait 3000\ndump %s/rest/a.json\ndrag 500 150 200 250 1000\ndump %s/rest/b.json\nwait 500\nquit\n' \
  "$work" "$work" > "$work/drag.txt"
echo "while the map is dragged for 1 s:"
rest "the drag, with the renderer the app chooses" "" "$work/drag.txt"
rest "the drag, with --renderer accelerated" "--renderer accelerated" "$work/drag.txt"

# The whole scripted game in the window, in real time (about 2.5 minutes
# each): as the app drew before (Mesa's GL, the board kept whole), with
# Mesa's GL and the board in levels, and as the app chooses now.
window_game() {
  what=$1 mode=$2 script=${3:-$root/tests/e2e/full_game.txt} played=${4:-the scripted full game}
  dumped=${5:-menu_fresh.json}  # a dump the script writes, which names the renderer
  rm -rf "$work/wgame" && mkdir -p "$work/wgame/out"
  (cd "$work/wgame" && /usr/bin/time -v "$app" --documents "$work/wgame/docs" $mode \
    --script "$script" > /dev/null 2> "$work/wtime.txt") || {
    cat "$work/wtime.txt"
    exit 1
  }
  awk -F': ' -v what="$what" -v played="$played" -v r="$(renderer_in "$work/wgame/out/$dumped")" '
              /Maximum resident set size/ { kib = $2 } /Elapsed \(wall clock\)/ { wall = $2 }
              /User time/ { u = $2 } /System time/ { s = $2 }
              END { printf "peak memory of %s (window, %s: %s): %.1f MiB (%s KiB)\n", played, what, r, kib / 1024, kib
                    print "  its wall time: " wall; printf "  its CPU time: %.1f s\n", u + s }' "$work/wtime.txt"
}
window_game "--renderer accelerated --whole-pictures, as before" "--renderer accelerated --whole-pictures"
window_game "--renderer accelerated" "--renderer accelerated"
window_game "as the app chooses" ""
# The zoomed-in tour in the window: tiles asked of the decoder's thread as
# the view moves, the half copy standing in meanwhile.
tour=$root/bench/zoom_tour.txt
window_game "as the app chooses, the board kept whole" "--whole-pictures" "$tour" "the zoomed-in tour" tour.json
window_game "as the app chooses, the board in levels" "" "$tour" "the zoomed-in tour" tour.json
