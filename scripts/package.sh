#!/usr/bin/env bash
# Builds the Debian package from a release build of the executable alone,
# installs it with apt-get, checks its contents, runs the installed
# application's headless tour from /usr/bin, and removes the package again so
# the machine is left as it was. Needs root (or sudo) for apt-get.
#
#   ./scripts/package.sh            # build dir build/package
#   BUILD_DIR=... JOBS=... ./scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${BUILD_DIR:-build/package}
JOBS=${JOBS:-$(nproc)}
PACKAGE=addon-catalogue
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

fail() { echo "package: FAILED: $*" >&2; exit 1; }
step() { echo "package: $* ($SECONDS s)"; }

# A compiler cache, where the machine has one, makes repeated runs cheap.
LAUNCHER=()
if command -v ccache >/dev/null; then LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

step "configure release into $BUILD_DIR"
# Warnings are errors here, as in the release preset.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DADDON_WARNINGS_AS_ERRORS=ON \
  -DADDON_BUILD_TESTS=OFF -DADDON_BUILD_BENCHMARKS=OFF "${LAUNCHER[@]}" >/dev/null

step "build $PACKAGE"
cmake --build "$BUILD_DIR" --target addon-catalogue -j "$JOBS"

step "cpack -G DEB"
rm -f "$BUILD_DIR"/*.deb
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
debs=("$BUILD_DIR"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb in $BUILD_DIR, found: ${debs[*]}"
DEB=${debs[0]}
echo "package: built $DEB ($(du -h "$DEB" | cut -f1))"
dpkg-deb -f "$DEB" Package Version Architecture Depends

step "check the package's contents"
contents=$(dpkg -c "$DEB" | awk '{print $6}' | sed 's|^\./|/|')
for expected in \
    /usr/bin/addon-catalogue \
    /usr/share/addon-catalogue/assets/catalogue/addons.json \
    /usr/share/addon-catalogue/assets/localisation/locales.json \
    /usr/share/addon-catalogue/assets/fonts/DejaVuSans.ttf \
    /usr/share/addon-catalogue/assets/settings/general_ad_settings.json \
    /usr/share/addon-catalogue/assets/package/addons/ \
    /usr/share/applications/addon-catalogue.desktop \
    /usr/share/icons/hicolor/128x128/apps/addon-catalogue.png; do
  grep -qxF "$expected" <<<"$contents" || fail "$DEB lacks $expected"
done
grep -q '^/usr/share/addon-catalogue/assets/package/addons/.*\.addonpkg$' <<<"$contents" \
  || fail "$DEB holds no add-on files in the package data folder"
if grep -E 'addon-stand-in-game|\.py$' <<<"$contents"; then
  fail "$DEB holds development tools (above)"
fi

if dpkg-query -W -f='${Status}' "$PACKAGE" 2>/dev/null | grep -q "install ok installed"; then
  echo "package: warning: $PACKAGE was installed before this run; it is replaced and removed" >&2
fi

DATA_DIR=$(mktemp -d)
SHOTS_DIR=$(mktemp -d)
RUN_LOG=$(mktemp)
installed=0
cleanup() {
  if [ "$installed" -eq 1 ]; then
    echo "package: removing $PACKAGE"
    $SUDO apt-get remove -y -qq "$PACKAGE" </dev/null >/dev/null || echo "package: warning: could not remove $PACKAGE" >&2
  fi
  rm -rf "$DATA_DIR" "$SHOTS_DIR" "$RUN_LOG"
}
trap cleanup EXIT

step "apt-get install ./$DEB"
installed=1
$SUDO apt-get install -y -qq --no-install-recommends "./$DEB" </dev/null >/dev/null
dpkg-query -W -f='${Status}\n' "$PACKAGE" | grep -q "install ok installed" || fail "$PACKAGE is not installed"
[ -x /usr/bin/addon-catalogue ] || fail "/usr/bin/addon-catalogue is missing after the install"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate /usr/share/applications/addon-catalogue.desktop || fail "the desktop entry is not valid"
fi

step "run the installed headless tour from /usr/bin"
# From a neutral folder and without the SDL driver variables of the build, as
# a person would run it: the package alone must be enough.
status=0
(cd / && env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER -u SDL_AUDIODRIVER \
  /usr/bin/addon-catalogue --headless --data-dir "$DATA_DIR" --screenshots "$SHOTS_DIR") \
  >"$RUN_LOG" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 20 "$RUN_LOG" >&2
  fail "the installed addon-catalogue --headless exited $status"
fi
shots=("$SHOTS_DIR"/*.png)
[ -f "${shots[0]}" ] || fail "the tour wrote no screenshots into $SHOTS_DIR"
for shot in "${shots[@]}"; do
  [ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$shot is not a PNG file"
done
echo "package: the tour exited 0 and wrote ${#shots[@]} screenshots"

step "apt-get remove $PACKAGE"
$SUDO apt-get remove -y -qq "$PACKAGE" </dev/null >/dev/null
installed=0
if dpkg-query -W -f='${Status}' "$PACKAGE" 2>/dev/null | grep -q "install ok installed"; then
  fail "$PACKAGE is still installed"
fi
[ ! -e /usr/bin/addon-catalogue ] || fail "/usr/bin/addon-catalogue is left behind"
[ ! -e /usr/share/addon-catalogue ] || fail "/usr/share/addon-catalogue is left behind"

step "done"
