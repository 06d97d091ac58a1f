#!/usr/bin/env bash
# The real editor in a private X server, started in a directory without game files:
# the title banner shows in the window, a key (F1, an extended key) or a mouse click
# ends its wait, then the missing-files lines follow and the editor exits with 0.
# Usage: title_banner.sh TILERIX [SCREENSHOT_DIR]
set -u
TILERIX=$1
SHOTS=${2:-}
. "$(dirname "$0")/lib.sh"
need Xvfb xdotool xwd convert

start_xvfb
for ending in key click; do
  mkdir -p "$WORK/$ending"
  start_editor "$WORK/$ending"
  wait_for 15 output_has "Press any key to continue" || fail "no press-any-key line"
  wait_for 10 window_lit || fail "the window stays black at the title banner"
  if [ "$ending" = key ]; then
    if [ -n "$SHOTS" ]; then
      mkdir -p "$SHOTS"
      screenshot "$SHOTS/title-banner.png"
    fi
    xdotool key F1
  else
    xdotool mousemove --window "$WIN" "$(window_x 320)" "$(window_y 240)" click 1
  fi
  wait_exit 15
  [ "$APP_RC" -eq 0 ] || fail "exit code $APP_RC after ending the banner by $ending"
  output_has "ERROR:  Could Not Find Wolfenstein/SoD Files!" || fail "no game-files error line"
  output_has "Be sure to install VKTEdit in the directory where your game files are located!!" ||
    fail "no game-files advice line"
  echo "ok: banner ended by $ending, missing-files lines, exit 0"
done
