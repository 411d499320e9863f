#!/bin/sh
# Runs every fuzz target for SECONDS each (default 60) from its seed corpus
# (and its dictionary, where it has one). A crash, a leak, a sanitizer report
# or a hang fails the run; the input that caused it is kept and named.
# The targets are taken from $FUZZ_BUILD (default build-fuzz).
set -u
SECONDS_EACH=${1:-60}
cd "$(dirname "$0")/.."
BIN=${FUZZ_BUILD:-build-fuzz}/fuzz
# Undefined behaviour stops the target like a crash (the preset builds with
# -fno-sanitize-recover=undefined; this holds for a build made without it too).
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
failed=0
for target in game_history board_data script; do
  work=$(mktemp -d)
  cp fuzz/corpus/$target/* "$work"/ 2>/dev/null || true
  dict=""
  [ -f fuzz/$target.dict ] && dict="-dict=fuzz/$target.dict"
  log=$(mktemp)
  # shellcheck disable=SC2086
  "$BIN/fuzz_$target" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/" $dict "$work" >"$log" 2>&1
  status=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  if [ $status -ne 0 ]; then
    echo "fuzz_$target: FAILED (status $status)"
    grep -E "ERROR|SUMMARY|runtime error|artifact|Test unit written" "$log" | head -20
    keep=$(mktemp -d /tmp/fuzz-$target-findings.XXXXXX)
    cp "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* "$keep"/ 2>/dev/null || true
    cp "$log" "$keep/log.txt"
    echo "fuzz_$target: findings and log kept in $keep"
    failed=1
  else
    echo "fuzz_$target: ${SECONDS_EACH}s, ${runs:-?} inputs, no findings"
  fi
  rm -rf "$work" "$log"
done
exit $failed
