#!/usr/bin/env bash
# Idle CPU of build/tilerix under a private Xvfb, over 5 s each: waiting at its title
# banner, then on the editor screen of the demo game with the pointer at rest on the map.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
work=$(mktemp -d)
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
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
ticks() { awk '{print $14 + $15}' "/proc/$app/stat"; }
measure() {
  sleep 1
  local a b
  a=$(ticks); sleep 5; b=$(ticks)
  echo "$1: $((b - a)) ticks of $(getconf CLK_TCK) per second in 5 s ($(awk -v t=$((b - a)) -v h="$(getconf CLK_TCK)" 'BEGIN {printf "%.1f", 100 * t / h / 5}') % of one core)"
}
measure "title banner"
xdotool key --window "$win" Return
sleep 1
xdotool mousemove --window "$win" 300 300
measure "editor screen"
xdotool key --window "$win" F11
wait "$app" || true
