#!/usr/bin/env bash
# The pointer is the window system's cursor: moves that draw nothing (inside one map cell,
# over the statistics panel) present no frame, and the next move onto a new cell
# presents the frame that shows it.
# Usage: pointer_moves.sh TILERIX [SCREENSHOT_DIR] [BUILD_DIR]
set -u
TILERIX=$1
BUILD=${3:-$(dirname "$TILERIX")}
. "$(dirname "$0")/lib.sh"
need Xvfb xdotool xwd convert cc
start_xvfb
for header in X11/extensions/XTest.h X11/extensions/Xdamage.h; do
  if [ ! -f "/usr/include/$header" ]; then
    echo "SKIP: no $header (libxtst-dev, libxdamage-dev)"
    exit 77
  fi
done
QUIET="$WORK/quiet_moves"
cc -O2 -Wall -I"$(dirname "$0")/../../tools/x11" "$(dirname "$0")/quiet_moves.c" -o "$QUIET" -lX11 -lXtst -lXdamage ||
  fail "the XTest/XDamage helper does not build"
GAME="$WORK/game"
make_game "$GAME"
start_editor "$GAME"
enter_editor

# Cell 42,42 covers pixels 300 to 306; the mouse position line is (468,470)-(639,479).
point_on_map 300 300
"$QUIET" tilerix 468 470 172 10 301,301 303,302 306,306 302,305 300,303 310,300 ||
  fail "moves inside one cell presented a frame"
echo "ok: moves inside a map cell present nothing; the move to the next cell presents it"

xdotool mousemove --window "$WIN" "$(window_x 550)" "$(window_y 420)"
wait_for 10 region_black 468 470 172 10 || fail "the mouse position line did not clear"
"$QUIET" tilerix 468 470 172 10 555,425 600,440 480,400 630,470 520,380 300,300 ||
  fail "moves over the statistics panel presented a frame"
echo "ok: moves over the statistics panel present nothing; back on the map the line shows"
xdotool key F11
wait_exit 15
