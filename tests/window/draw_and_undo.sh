#!/usr/bin/env bash
# The drawing tools and undo through real X events: Ctrl+D chooses Freehand (its name
# shows), a real drag with the left button paints a line of cells, the pointer jumping
# over most of them in one move and the button let go with that move, and Ctrl+Z takes
# the whole stroke back.
# Usage: draw_and_undo.sh TILERIX [SCREENSHOT_DIR] [BUILD_DIR]
set -u
TILERIX=$1
SHOTS=${2:-}
BUILD=${3:-$(dirname "$TILERIX")}
. "$(dirname "$0")/lib.sh"
need Xvfb xdotool xwd convert

start_xvfb
GAME="$WORK/game"
make_game "$GAME"
start_editor "$GAME"
enter_editor

# Left button takes the second legend item; Ctrl+D goes from Cell to Freehand.
xdotool mousemove --window "$WIN" "$(window_x 540)" "$(window_y 20)" click 1
xdotool key ctrl+d
tool_name_shown() { [ "$(count_colour 556 458 64 8 255,255,85)" -gt 0 ]; }
wait_for 10 tool_name_shown || fail "Ctrl+D did not show the Freehand tool's name"

# The stroke runs along row ROW from column 4 to column 44. The top-left pixel of each
# cell tells what it shows (O hides the objects drawn over the map); the pointer rests
# off the map while they are read.
ROW=29
xdotool key o
pixel_of_cell() { echo "$((6 + 7 * $1)) $((6 + 7 * ROW))"; }
xdotool mousemove --window "$WIN" "$(window_x 300)" "$(window_y 470)"
declare -a before
changing=0
for x in $(seq 4 44); do
  before[$x]=$(pixel_at $(pixel_of_cell "$x"))
  [ "${before[$x]}" != "$SAMPLE" ] && changing=$((changing + 1))
done
[ "$changing" -gt 0 ] || fail "row $ROW already shows the item everywhere"

y=$(window_y $((9 + 7 * ROW)))
xdotool mousemove --window "$WIN" "$(window_x $((9 + 7 * 4)))" "$y" mousedown 1
xdotool mousemove --window "$WIN" "$(window_x $((9 + 7 * 10)))" "$y"
xdotool mousemove --window "$WIN" "$(window_x $((9 + 7 * 44)))" "$y" mouseup 1
xdotool mousemove --window "$WIN" "$(window_x 300)" "$(window_y 470)"
for x in $(seq 4 44); do
  wait_for 5 pixel_is $(pixel_of_cell "$x") "$SAMPLE" || { [ -n "$SHOTS" ] && screenshot "$SHOTS/freehand-failed.png"; fail "cell $x,$ROW was not painted by the stroke"; }
done
if [ -n "$SHOTS" ]; then
  mkdir -p "$SHOTS"
  screenshot "$SHOTS/freehand.png"
fi
echo "ok: a drag in Freehand painted the 41 cells of row $ROW from column 4 to 44"

xdotool key ctrl+z
for x in $(seq 4 44); do
  wait_for 5 pixel_is $(pixel_of_cell "$x") "${before[$x]}" || fail "Ctrl+Z did not take back cell $x,$ROW"
done
echo "ok: Ctrl+Z took the whole stroke back ($changing cells showed the item)"

xdotool key F11
wait_exit 30
[ "$APP_RC" -eq 0 ] || fail "exit code $APP_RC after F11"
