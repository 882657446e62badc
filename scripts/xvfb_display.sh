# Sourced by the window scripts. start_xvfb LOG starts an X server of its own
# on the first free display number from 90 on, writing its output to LOG,
# and returns once it listens; it sets DISPLAY_NUMBER and XVFB_PID (the
# caller kills it when done).
start_xvfb() {
  DISPLAY_NUMBER=90
  while [ -e "/tmp/.X11-unix/X$DISPLAY_NUMBER" ] || [ -e "/tmp/.X$DISPLAY_NUMBER-lock" ]; do
    DISPLAY_NUMBER=$((DISPLAY_NUMBER + 1))
  done
  Xvfb ":$DISPLAY_NUMBER" -screen 0 1280x1024x24 -nolisten tcp >"$1" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$DISPLAY_NUMBER" ] && break; sleep 0.1; done
}
