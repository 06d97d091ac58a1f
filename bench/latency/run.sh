#!/usr/bin/env bash
# Measures click-to-present latency of build/tilerix on the demo game under a private
# Xvfb: assigns a legend item to the left button, then clicks wall cells one by one.
# Needs Xvfb, xdotool, a C compiler and the X11, XTest and XDamage development files.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
work=$(mktemp -d)
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
cc -O2 -Wall "$root/bench/latency/click_latency.c" -o "$work/click_latency" -lX11 -lXtst -lXdamage
display=:$((RANDOM % 400 + 300))
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
"$build/tilerix-demogen" "$work/game" >/dev/null
(cd "$work/game" && exec "$build/tilerix" >"$work/out" 2>&1) &
app=$!
win=$(xdotool search --sync --name '^tilerix$' | head -n1)
for _ in $(seq 100); do grep -q "Press any key" "$work/out" && break; sleep 0.1; done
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
xdotool key --window "$win" F11
wait "$app" || true
