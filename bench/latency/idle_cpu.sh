#!/usr/bin/env bash
# Idle CPU of build/tilerix under a private Xvfb, over 5 s each: waiting at its title
# banner, then on the editor screen of the demo game with the pointer at rest on the map.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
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
xdotool key --window "$win" F11 2>/dev/null || true
wait "$app" || true
