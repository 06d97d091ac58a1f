#!/usr/bin/env bash
# A whole editing journey in the real window: dismiss the title banner, pick the second
# item of the map legend for the left button, paint cells of level 1 with real clicks,
# save with F12, and check that the editor exits with 0 and the level data file changed.
# Usage: edit_and_save.sh TILERIX [SCREENSHOT_DIR] [BUILD_DIR]
set -u
TILERIX=$1
SHOTS=${2:-}
BUILD=${3:-$(dirname "$TILERIX")}
. "$(dirname "$0")/lib.sh"
need Xvfb xdotool xwd convert cmp

start_xvfb
GAME="$WORK/game"
make_game "$GAME"
DATA=$(find "$GAME" -maxdepth 1 \( -iname 'gamemaps.*' -o -iname 'maptemp.*' \) | head -n1)
[ -n "$DATA" ] || fail "the game set has no level data file"
cp "$DATA" "$WORK/data.before"

start_editor "$GAME"
enter_editor

# Left button takes the second legend item.
xdotool mousemove --window "$WIN" "$(window_x 540)" "$(window_y 20)" click 1

# Paint cells that do not show that item yet; each must show it once the click is in.
painted=0
cells=""
for cell in "5 5" "10 20" "20 10" "30 30" "40 25" "25 40" "50 50" "60 8" "8 60" "33 33"; do
  set -- $cell
  px=$((7 + 7 * $1))
  py=$((7 + 7 * $2))
  [ "$(pixel_at "$px" "$py")" = "$SAMPLE" ] && continue
  xdotool mousemove --window "$WIN" "$(window_x $((px + 2)))" "$(window_y $((py + 2)))" click 1
  wait_for 5 pixel_is "$px" "$py" "$SAMPLE" || fail "cell $1,$2 was not painted by its click"
  painted=$((painted + 1))
  cells="$cells $1,$2"
done
[ "$painted" -gt 0 ] || fail "no cell left to paint"
if [ -n "$SHOTS" ]; then
  mkdir -p "$SHOTS"
  screenshot "$SHOTS/edited.png"
fi

xdotool key F12
wait_exit 30
[ "$APP_RC" -eq 0 ] || fail "exit code $APP_RC after saving"
if cmp -s "$WORK/data.before" "$DATA"; then fail "the level data file did not change"; fi
python3 "$(dirname "$0")/cells_hold.py" "$GAME" "$(second_item_value "$GAME")" $cells || fail "the saved level does not hold the painted cells"
echo "ok: $painted cells painted with clicks, saved with F12, exit 0, level data rewritten"
