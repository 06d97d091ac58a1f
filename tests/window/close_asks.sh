#!/usr/bin/env bash
# Closing the editor's window through the window manager asks the quit question on the
# bottom line: N ends without writing (the game files stay byte for byte), Esc goes back
# to editing, Y saves the painted cell and ends; exit code 0 both times.
# Usage: close_asks.sh TILERIX [SCREENSHOT_DIR] [BUILD_DIR]
set -u
TILERIX=$1
SHOTS=${2:-}
BUILD=${3:-$(dirname "$TILERIX")}
. "$(dirname "$0")/lib.sh"
need Xvfb xdotool xwd convert openbox wmctrl python3

YELLOW=255,255,85
# Yellow pixels on the first text row of the question: (0,460) to (400,467).
question_pixels() { count_colour 0 460 400 8 "$YELLOW"; }
question_shown() { [ "$(question_pixels)" -gt 100 ]; }
question_gone() { [ "$(question_pixels)" -eq 0 ]; }

start_xvfb
start_wm
GAME="$WORK/game"
make_game "$GAME"
cp -a "$GAME" "$WORK/before"
VALUE=$(second_item_value "$GAME")

# First run: paint, close, answer N.
start_editor "$GAME"
enter_editor
paint_one_cell
question_gone || fail "yellow on the question's row before the window was closed"
close_window
wait_for 10 question_shown || fail "closing the window did not ask the quit question"
if [ -n "$SHOTS" ]; then
  mkdir -p "$SHOTS"
  screenshot "$SHOTS/close-asks.png"
fi
xdotool key n
wait_exit 15
[ "$APP_RC" -eq 0 ] || fail "exit code $APP_RC after N"
diff -r "$WORK/before" "$GAME" >/dev/null || fail "N after the close wrote the game files"
echo "ok: close asks after painting cell $PAINTED, N ends with 0 and writes nothing"

# Second run: paint, close, Esc goes back to editing, close again, answer Y.
start_editor "$GAME"
enter_editor
paint_one_cell
close_window
wait_for 10 question_shown || fail "closing the window did not ask the quit question"
xdotool key Escape
wait_for 10 question_gone || fail "Esc did not take the quit question away"
pixel_is $((7 + 7 * ${PAINTED%,*})) $((7 + 7 * ${PAINTED#*,})) "$SAMPLE" ||
  fail "the painted cell is gone after Esc"
close_window
wait_for 10 question_shown || fail "a second close did not ask the quit question"
xdotool key y
wait_exit 30
[ "$APP_RC" -eq 0 ] || fail "exit code $APP_RC after Y"
python3 "$(dirname "$0")/cells_hold.py" "$GAME" "$VALUE" "$PAINTED" ||
  fail "the saved level does not hold the painted cell $PAINTED"
echo "ok: Esc goes on editing, Y saves the painted cell $PAINTED and ends with 0"
