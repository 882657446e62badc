#!/usr/bin/env bash
# Remakes the README's screenshots in docs/images/ from the headless tour:
#   packaging/make_doc_screenshots.sh [EXECUTABLE]   (default: build/package/app/addon-catalogue)
# The tour renders at the phone size (1080x2400); the pictures are scaled down
# by 3 to 360x800. It runs again on a small phone (720x1280, scaled down by 2)
# and a large one (1440x3200, scaled down by 4) for the main pages.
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
for variant in 720x1280:2 1440x3200:4; do
  size=${variant%:*}
  factor=${variant#*:}
  rm -f "$SHOTS"/*.png
  "$EXE" --headless --data-dir "$(mktemp -d -p "$DATA")" --screenshots "$SHOTS" --size "$size" 2>/dev/null
  for name in main_menu addons addon_page settings; do
    src=$(ls "$SHOTS"/tour_*_"$name".png)
    python3 packaging/shrink_png.py "$factor" "$src" "docs/images/${name}_$size.png"
    echo "docs/images/${name}_$size.png"
  done
done
