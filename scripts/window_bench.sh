#!/usr/bin/env bash
# What a still window costs: starts Xvfb, runs the application in a real
# window on the main menu, the add-on list, the add-on list after a visit of
# every page ("pages") and the arena, lets each page
# settle and prints the process's share of a core over IDLE_SECONDS, its
# resident and anonymous memory. The window is driven by a press, 150 ms and
# a release with xdotool on the splash, and by the runner's script on the
# rest of the way. With BASE set to another build's executable it measures
# that one too, in the same session, and prints the figures side by side.
#
#   scripts/window_bench.sh [EXE]        (build/release/app/addon-catalogue)
#   BASE=/other/build/app/addon-catalogue scripts/window_bench.sh
#
# Settings (environment): IDLE_SECONDS (5), SETTLE_SECONDS (2),
# SDL_RENDER_DRIVER (software; "opengl" for the accelerated renderer).
set -euo pipefail
cd "$(dirname "$0")/.."

EXE=${1:-build/release/app/addon-catalogue}
IDLE=${IDLE_SECONDS:-5}
SETTLE=${SETTLE_SECONDS:-2}
export SDL_RENDER_DRIVER=${SDL_RENDER_DRIVER:-software}
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "window_bench: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/window-bench.XXXXXX")
XVFB_PID=
APP_PID=
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

. scripts/xvfb_display.sh
start_xvfb "$WORK/xvfb.log"
export DISPLAY=":$DISPLAY_NUMBER"

# Script per page: reach it, say so with a screenshot, then stay still.
STAY="wait $((SETTLE + IDLE + 30))"
cat >"$WORK/menu.txt" <<SCRIPT
await TapToContinueText 30
wait 0.3
screenshot splash
await MainMenu 30
wait 0.6
screenshot ready
$STAY
SCRIPT
cat >"$WORK/list.txt" <<SCRIPT
await TapToContinueText 30
wait 0.3
screenshot splash
await MainMenu 30
wait 0.6
tap OpenAddonsButton
wait 0.8
screenshot ready
$STAY
SCRIPT
# Every page of the catalogue once, then still on the add-on list.
cat >"$WORK/pages.txt" <<SCRIPT
await TapToContinueText 30
wait 0.3
screenshot splash
await MainMenu 30
wait 0.6
tap OpenInstructionsButton
wait 0.6
tap ReturnButton
wait 0.6
tap OpenSettingsButton
wait 0.6
tap OpenPoliticsPageButton
wait 0.6
tap PolicyAcceptButton
wait 0.6
tap OpenAddonsButton
wait 0.8
await Addon:Castle 5
tap Addon:Castle
wait 0.8
key back
wait 0.8
screenshot ready
$STAY
SCRIPT
cat >"$WORK/arena.txt" <<SCRIPT
frames 2
screenshot ready
$STAY
SCRIPT

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
status_kib() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/status"; }

# measure EXE PAGE SCENE: prints "cpu% rssMiB anonMiB".
measure() {
  local exe=$1 page=$2 scene=$3 out="$WORK/run-$page"
  rm -rf "$out"
  mkdir -p "$out/shots" "$out/data"
  "$exe" --scene "$scene" --script "$WORK/$page.txt" --screenshots "$out/shots" --data-dir "$out/data" \
    --seed 1 --log "$out/log.jsonl" --game-handler none --ads-sandbox assets/tour/ads_sandbox.json >"$out/stdout" 2>&1 &
  APP_PID=$!
  if [ "$scene" = catalogue ]; then
    # The splash goes on with a tap on its invitation: press, 150 ms, release.
    for _ in $(seq 300); do [ -f "$out/shots/splash.png" ] && break; sleep 0.1; done
    local window
    window=$(xdotool search --pid "$APP_PID" --onlyvisible 2>/dev/null | head -1 || true)
    if [ -n "$window" ]; then
      eval "$(xdotool getwindowgeometry --shell "$window")"
      xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT * 82 / 100)) mousedown 1 sleep 0.15 mouseup 1
    fi
  fi
  for _ in $(seq 600); do [ -f "$out/shots/ready.png" ] && break; sleep 0.1; done
  if [ ! -f "$out/shots/ready.png" ]; then
    echo "window_bench: $page did not come up with $exe" >&2
    cat "$out/stdout" >&2
    kill "$APP_PID" 2>/dev/null || true
    APP_PID=
    echo "- - -"
    return
  fi
  sleep "$SETTLE"
  local before after
  before=$(cpu_ticks "$APP_PID")
  sleep "$IDLE"
  after=$(cpu_ticks "$APP_PID")
  local rss anon
  rss=$(status_kib "$APP_PID" VmRSS)
  anon=$(status_kib "$APP_PID" RssAnon)
  kill "$APP_PID" 2>/dev/null || true
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=
  awk -v t=$((after - before)) -v hz="$ticks" -v s="$IDLE" -v r="$rss" -v a="$anon" \
    'BEGIN {printf "%.1f%% %.0f %.0f\n", 100 * t / hz / s, r / 1024, a / 1024}'
}

declare -A figures
builds=("$EXE")
[ -n "${BASE:-}" ] && builds=("$BASE" "$EXE")
for exe in "${builds[@]}"; do
  [ -x "$exe" ] || { echo "window_bench: $exe is not built"; exit 1; }
  for page in menu list pages arena; do
    scene=catalogue
    [ "$page" = arena ] && scene=arena
    figures["$exe/$page"]=$(measure "$exe" "$page" "$scene")
  done
done

echo "renderer: $SDL_RENDER_DRIVER, idle ${IDLE} s after ${SETTLE} s, window on a 1280x1024 Xvfb display"
names=(after)
[ ${#builds[@]} -eq 2 ] && names=(before after)
for i in "${!builds[@]}"; do echo "${names[$i]}: ${builds[$i]}"; done
printf "%-6s" page
for name in "${names[@]}"; do printf " | %-6s %-7s %-8s" "$name" "rss MiB" "anon MiB"; done
echo
for page in menu list pages arena; do
  printf "%-6s" "$page"
  for exe in "${builds[@]}"; do
    read -r cpu rss anon <<<"${figures["$exe/$page"]}"
    printf " | %-6s %-7s %-8s" "$cpu" "$rss" "$anon"
  done
  echo
done
