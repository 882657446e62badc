#!/usr/bin/env bash
# Remakes the README's screenshots in docs/images/ from the headless tour:
#   packaging/make_doc_screenshots.sh [EXECUTABLE]   (default: build/package/app/addon-catalogue)
# The tour renders at the phone size (1080x2400); the pictures are scaled down
# by 3 to 360x800.
set -euo pipefail
cd "$(dirname "$0")/.."
EXE=${1:-build/package/app/addon-catalogue}
SHOTS=$(mktemp -d)
DATA=$(mktemp -d)
trap 'rm -rf "$SHOTS" "$DATA"' EXIT
"$EXE" --headless --data-dir "$DATA" --screenshots "$SHOTS" 2>/dev/null
mkdir -p docs/images
for name in splash_loaded main_menu addons settings; do
  src=$(ls "$SHOTS"/tour_*_"$name".png)
  python3 packaging/shrink_png.py 3 "$src" "docs/images/$name.png"
  echo "docs/images/$name.png"
done
