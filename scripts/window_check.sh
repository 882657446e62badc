#!/usr/bin/env bash
# The application in a real window: starts Xvfb and runs a short script
# (the splash, the main menu, the add-on list, an add-on page) in a window
# and headless, on the same virtual clock and seed. The window run must exit
# 0 and each of its screenshots must have the same pixels as the headless
# run's.
#
#   scripts/window_check.sh [EXE]        (build/asan/app/addon-catalogue)
set -euo pipefail
cd "$(dirname "$0")/.."

EXE=${1:-build/asan/app/addon-catalogue}
[ -x "$EXE" ] || { echo "window_check: $EXE is not built"; exit 1; }
command -v Xvfb >/dev/null || { echo "window_check: Xvfb is missing (scripts/setup.sh installs it)"; exit 1; }
# X11's own libraries keep what they allocate until exit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

WORK=$(mktemp -d "${TMPDIR:-/tmp}/window-check.XXXXXX")
XVFB_PID=
cleanup() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

. scripts/xvfb_display.sh
start_xvfb "$WORK/xvfb.log"

cat >"$WORK/walk.txt" <<'SCRIPT'
wait 0.6
screenshot 1_splash
await TapToContinueText 20
tap TapToContinueText
await MainMenu 10
wait 0.5
screenshot 2_main_menu
tap OpenAddonsButton
wait 0.5
screenshot 3_addons
await Addon:Castle 5
tap Addon:Castle
wait 0.5
screenshot 4_addon_page
SCRIPT

run() {
  local name=$1; shift
  mkdir -p "$WORK/$name/shots" "$WORK/$name/data"
  if ! "$EXE" "$@" --script "$WORK/walk.txt" --screenshots "$WORK/$name/shots" --data-dir "$WORK/$name/data" \
      --size 1080x2400 --fixed-dt 0.0166666667 --seed 1 --game-handler none \
      --ads-sandbox assets/tour/ads_sandbox.json >"$WORK/$name/output" 2>&1; then
    echo "window_check: the $name run failed"
    cat "$WORK/$name/output"
    exit 1
  fi
}
run headless --headless
DISPLAY=":$DISPLAY_NUMBER" run window

failed=0
for shot in "$WORK"/headless/shots/*.png; do
  name=$(basename "$shot")
  if ! cmp -s "$shot" "$WORK/window/shots/$name"; then
    echo "window_check: $name differs between the window and the headless run"
    failed=1
  fi
done
count=$(ls "$WORK"/window/shots/*.png | wc -l)
[ "$count" -eq 4 ] || { echo "window_check: $count screenshots instead of 4"; failed=1; }
if [ -n "${WINDOW_CHECK_KEEP:-}" ]; then
  mkdir -p "$WINDOW_CHECK_KEEP"
  cp -r "$WORK/window/shots" "$WINDOW_CHECK_KEEP/window"
  cp -r "$WORK/headless/shots" "$WINDOW_CHECK_KEEP/headless"
fi
[ "$failed" -eq 0 ] && echo "window_check: $count window screenshots match the headless run"
exit "$failed"
