#!/usr/bin/env bash
# Installs what is missing, builds every test and runs them all. The default
# preset is asan: every test runs under the address and undefined-behaviour
# sanitizers. Pass another preset (debug, tsan, release) to use that instead.
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET=${1:-asan}
./scripts/setup.sh
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET" -j "$(nproc)"
ctest --preset "$PRESET" -j "$(nproc)"
