#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the application:
# in a window when there is a display, otherwise the headless tour, which
# writes its screenshots to ./screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target addon-catalogue
exec ./build/release/app/addon-catalogue "$@"
