#!/usr/bin/env bash
# The long random session under the address and undefined-behaviour
# sanitizers: the monkey test of app_tests from the asan build, for 30 minutes
# of virtual time in at most 3 minutes of wall time. A crash, a sanitizer
# report, an error or exception in the log other than the staged ones, a
# temporary file left in the data folder or running out of time fails it; the
# failing run's script, log lines and output are printed, so it can be
# reproduced from the CI log alone (same seed, same script, same run).
#
# Settings (environment):
#   MONKEY_BUILD_DIR     the asan build with app_tests         (build/asan)
#   MONKEY_MINUTES       virtual length of the session          (30)
#   MONKEY_SEED          seed of the scripts and runs           (7)
#   MONKEY_WALL_SECONDS  wall time before the run is stopped    (180)
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${MONKEY_BUILD_DIR:-build/asan}
TESTS=$BUILD_DIR/app/app_tests
WALL=${MONKEY_WALL_SECONDS:-180}
export MONKEY_MINUTES=${MONKEY_MINUTES:-30}
export MONKEY_SEED=${MONKEY_SEED:-7}
if [ ! -x "$TESTS" ]; then
  echo "monkey: $TESTS is missing; build the asan preset first (cmake --build --preset asan)"
  exit 1
fi

export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
MONKEY_KEEP_FAILURES=$(mktemp -d "${TMPDIR:-/tmp}/monkey-failures.XXXXXX")
export MONKEY_KEEP_FAILURES
trap 'rm -rf "$MONKEY_KEEP_FAILURES"' EXIT

start=$SECONDS
status=0
timeout -k 10 "$WALL" "$TESTS" --gtest_filter='MonkeyRunTest.*' || status=$?
echo "monkey: $MONKEY_MINUTES virtual minutes, seed $MONKEY_SEED, took $((SECONDS - start)) s of wall time"
if [ "$status" -eq 0 ]; then
  exit 0
fi
[ "$status" -eq 124 ] && echo "monkey: stopped after $WALL s of wall time"
for run in "$MONKEY_KEEP_FAILURES"/*/; do
  [ -d "$run" ] || continue
  echo "monkey: failing run $(basename "$run")"
  echo "--- its sandbox file"
  cat "$run"/kept_*sandbox.json 2>/dev/null || true
  echo "--- errors and exceptions in its log"
  grep -E '"level":"(error|exception)"' "$run/log.jsonl" 2>/dev/null | head -40 || true
  echo "--- the end of its stderr"
  tail -80 "$run/stderr.txt" 2>/dev/null || true
  echo "--- temporary files in the session's data folder"
  find "$run/kept_data" \( -name '*.temp' -o -name '*.writing' \) 2>/dev/null || true
  echo "--- its script"
  cat "$run/script.txt" 2>/dev/null || true
done
echo "monkey: FAILED (status $status)"
exit 1
