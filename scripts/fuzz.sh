#!/usr/bin/env bash
# Builds the fuzz targets of the readers of outside data with clang and runs
# each for a short time. A crash, a hang (-timeout), running out of memory or
# a sanitizer report fails the run; the input that did it is printed, so it
# can be reproduced from the log alone.
#
# Settings (environment):
#   FUZZ_BUILD_DIR  where the targets are built        (build/fuzz)
#   FUZZ_SECONDS    time given to each target          (20)
#   FUZZ_PARALLEL   targets fuzzed at the same time    (2)
#   FUZZ_JOBS       compile jobs                       (2)
#   FUZZ_TARGETS    the targets, space separated       (all)
# Inputs the fuzzer finds go to a temporary folder, never into fuzz/corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

BUILD_DIR=${FUZZ_BUILD_DIR:-$ROOT/build/fuzz}
SECONDS_PER_TARGET=${FUZZ_SECONDS:-20}
PARALLEL=${FUZZ_PARALLEL:-2}
JOBS=${FUZZ_JOBS:-2}
TARGETS=${FUZZ_TARGETS:-"preferences localisation catalogue ads_sandbox script command_line"}

dictionary_of() {
  case $1 in
    script | command_line) echo "$ROOT/fuzz/dict/script.dict" ;;
    *) echo "$ROOT/fuzz/dict/json.dict" ;;
  esac
}

start=$SECONDS
GENERATOR=()
command -v ninja >/dev/null && GENERATOR=(-G Ninja)
cmake -S "$ROOT/fuzz" -B "$BUILD_DIR" "${GENERATOR[@]}" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
build_targets=()
for t in $TARGETS; do build_targets+=("${t}_fuzz"); done
cmake --build "$BUILD_DIR" -j "$JOBS" --target "${build_targets[@]}"
echo "fuzz: built in $((SECONDS - start)) s"

# Memory-backed when there is one: the preferences target syncs every write.
WORK_BASE=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && WORK_BASE=/dev/shm
WORK=$(mktemp -d "$WORK_BASE/fuzz-run.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

run_target() {
  local t=$1 dir=$WORK/$1
  mkdir -p "$dir/corpus" "$dir/artifacts" "$dir/tmp"
  # The new inputs land in the first corpus folder (the temporary one); the
  # committed seeds are only read.
  # The outer timeout catches a target that hangs outside libFuzzer's own watch.
  TMPDIR=$dir/tmp ASAN_OPTIONS=abort_on_error=0:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    timeout -k 5 $((SECONDS_PER_TARGET + 60)) "$BUILD_DIR/${t}_fuzz" "$dir/corpus" "$ROOT/fuzz/corpus/$t" \
    -dict="$(dictionary_of "$t")" -max_total_time="$SECONDS_PER_TARGET" -timeout=5 -rss_limit_mb=2048 \
    -max_len=8192 -print_final_stats=1 -artifact_prefix="$dir/artifacts/" >"$dir/log" 2>&1
}

report_target() {
  local t=$1 status=$2 dir=$WORK/$1
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  if [ "$status" -eq 0 ]; then
    echo "fuzz: $t passed, ${runs:-?} executions in ${SECONDS_PER_TARGET} s, corpus $(ls "$ROOT/fuzz/corpus/$t" | wc -l) seeds + $(ls "$dir/corpus" | wc -l) found"
    return 0
  fi
  echo "fuzz: $t FAILED (status $status) after ${runs:-?} executions; its log ends:"
  grep -v '^#[0-9]' "$dir/log" | tail -60
  for artifact in "$dir"/artifacts/*; do
    [ -e "$artifact" ] || continue
    echo "fuzz: reproducer $(basename "$artifact") ($(stat -c %s "$artifact") bytes), base64:"
    base64 -w 0 "$artifact"
    echo
    od -A d -c "$artifact" | head -40
    echo "fuzz: to reproduce: echo '<base64>' | base64 -d > input && $BUILD_DIR/${t}_fuzz input"
  done
  return 1
}

failed=0
pending=()
declare -A pid_of
for t in $TARGETS; do
  run_target "$t" &
  pid_of[$t]=$!
  pending+=("$t")
  if [ "${#pending[@]}" -ge "$PARALLEL" ]; then
    first=${pending[0]}
    pending=("${pending[@]:1}")
    status=0
    wait "${pid_of[$first]}" || status=$?
    report_target "$first" "$status" || failed=1
  fi
done
for t in "${pending[@]}"; do
  status=0
  wait "${pid_of[$t]}" || status=$?
  report_target "$t" "$status" || failed=1
done

echo "fuzz: total $((SECONDS - start)) s"
if [ "$failed" -ne 0 ]; then
  echo "fuzz: a target failed"
  exit 1
fi
