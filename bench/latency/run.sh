#!/usr/bin/env bash
# Measures click-to-present latency of build/tilerix on the demo game under a private
# Xvfb: assigns a legend item to the left button, then clicks wall cells one by one.
# Needs Xvfb, xdotool, a C compiler and the X11, XTest and XDamage development files.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cc -O2 -Wall "$root/bench/latency/click_latency.c" -o "$work/click_latency" -lX11 -lXtst -lXdamage
xdotool key --window "$win" Return
sleep 1
read -r width height < <(xdotool getwindowgeometry "$win" | awk '/Geometry/ {split($2, g, "x"); print g[1], g[2]}')
scale=$(( width / 640 < height / 480 ? width / 640 : height / 480 ))
ox=$(( (width - 640 * scale) / 2 )); oy=$(( (height - 480 * scale) / 2 ))
# Legend row 7 ("Blue brick 1", solid blue) to the left button.
xdotool mousemove --window "$win" $((ox + 540 * scale)) $((oy + 107 * scale)) click 1
sleep 0.5
cells=""
for x in 1 3 5 7 9 11 13 15 17 19 21 23 25 27 29 31 33 35 37 39; do cells="$cells $x,1"; done
"$work/click_latency" $cells
xdotool key --window "$win" F11 2>/dev/null || true
wait "$app" || true
