#!/usr/bin/env bash
# Remakes the README's screenshots in docs/images/ from the headless tour
# (and one scripted run of the list's search):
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

# The list with a search typed and one add-on installed (its badge shown).
mkdir -p "$DATA/search/addons"
cp assets/package/addons/castle.addonpkg "$DATA/search/addons/"
cat > "$SHOTS/search.txt" <<'SCRIPT'
await TapToContinueText 10
tap TapToContinueText
wait 0.5
tap OpenAddonsButton
wait 0.6
tap SearchField
type st
frames 2
screenshot addons_search
SCRIPT
"$EXE" --headless --data-dir "$DATA/search" --screenshots "$SHOTS" --script "$SHOTS/search.txt" \
  --ads-sandbox tests/app/no_fill_sandbox.json 2>/dev/null
python3 packaging/shrink_png.py 3 "$SHOTS/addons_search.png" docs/images/addons_search.png
echo docs/images/addons_search.png
