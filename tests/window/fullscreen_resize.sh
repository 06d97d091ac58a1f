#!/usr/bin/env bash
# Under a window manager: Alt+Enter puts the editor's window over the whole screen and
# back, showing the same picture integer-scaled and centred on black, and types no key
# (an Enter would end the open name entry). A resized window keeps the picture
# integer-scaled and centred, and a click on a map cell still paints that cell.
# Usage: fullscreen_resize.sh TILERIX [SCREENSHOT_DIR] [BUILD_DIR]
set -u
TILERIX=$1
SHOTS=${2:-}
BUILD=${3:-$(dirname "$TILERIX")}
. "$(dirname "$0")/lib.sh"
need Xvfb xdotool xwd convert openbox wmctrl python3

# True when the window shows black everywhere outside the 640x480 picture.
bars_black() {
  local mean
  mean=$(xwd -silent -id "$WIN" | convert xwd:- -fill black -draw \
    "rectangle $OFFSET_X,$OFFSET_Y $((OFFSET_X + 640 * SCALE - 1)),$((OFFSET_Y + 480 * SCALE - 1))" \
    -format '%[fx:mean]' info:) || return 1
  [ "$mean" = "0" ]
}
# Rightmost lit screen column on the entry's text row (16 to 23): the cursor's right end.
entry_right_end() {
  xwd -silent -id "$WIN" |
    convert xwd:- -crop "$((640 * SCALE))x$((480 * SCALE))+$OFFSET_X+$OFFSET_Y" +repage \
      -sample 640x480 -crop 449x8+6+16 +repage -depth 8 txt:- |
    awk -F'[,:]' '!/^#/ && !/\(0,0,0/ { if ($1 + 6 > m) m = $1 + 6 } END { print m + 0 }'
}
cursor_ends_at() { [ "$(entry_right_end)" -eq "$1" ]; }
cursor_shown() { [ "$(entry_right_end)" -gt 6 ]; }
map_shown() { ! map_area_black; }
# True when the map area below the entry line (rows 30 to 454) is all black.
map_area_black() { region_black 6 30 449 425; }
# True when the window shows the same picture as before at this size.
shows_at() { window_size_is "$1" "$2" && picture_is "$3" && bars_black; }

start_xvfb
start_wm
SCREEN_W=$(xdotool getdisplaygeometry | cut -d' ' -f1)
SCREEN_H=$(xdotool getdisplaygeometry | cut -d' ' -f2)
GAME="$WORK/game"
make_game "$GAME"
VALUE=$(second_item_value "$GAME")
start_editor "$GAME"
enter_editor
ORIG_W=$WIDTH
ORIG_H=$HEIGHT

# The name entry owns the keyboard: any Enter that Alt+Enter let through would end it.
xdotool key n
wait_for 10 map_area_black || fail "N did not open the name entry"
wait_for 5 cursor_shown || fail "no cursor on the name entry"
CURSOR=$(entry_right_end)
ENTRY=$(picture_hash)

xdotool key alt+Return
wait_for 10 shows_at "$SCREEN_W" "$SCREEN_H" "$ENTRY" ||
  fail "Alt+Enter: the window is ${WIDTH}x$HEIGHT, not the whole screen with the same picture"
if [ -n "$SHOTS" ]; then
  mkdir -p "$SHOTS"
  screenshot "$SHOTS/fullscreen.png"
fi
xdotool key alt+Return
wait_for 10 shows_at "$ORIG_W" "$ORIG_H" "$ENTRY" ||
  fail "Alt+Enter again: the window is ${WIDTH}x$HEIGHT, not ${ORIG_W}x$ORIG_H with the same picture"
# Keys arrive in order: once Backspace has moved the cursor, any Enter before it is in.
xdotool key BackSpace
wait_for 10 cursor_ends_at $((CURSOR - 8)) || fail "Backspace did not reach the name entry"
map_area_black || fail "the name entry ended: Alt+Enter typed a key"
echo "ok: Alt+Enter to full screen and back, same picture centred on black, no key typed"
xdotool key Escape
wait_for 10 map_shown || fail "Esc did not end the name entry"

# The pointer on a fixed screen pixel, then the window resized to an odd size that takes
# the picture at 1x with margins.
point_at() { xdotool mousemove --window "$WIN" "$(window_x "$1")" "$(window_y "$2")"; }
point_on_map 300 300
EDITOR=$(picture_hash)
NEW_W=901
NEW_H=655
xdotool windowsize "$WIN" "$NEW_W" "$NEW_H"
wait_for 10 window_size_is "$NEW_W" "$NEW_H" || fail "the window is ${WIDTH}x$HEIGHT after the resize"
[ "$SCALE" -eq 1 ] || fail "scale $SCALE at ${NEW_W}x$NEW_H"
point_at 300 300
wait_for 10 shows_at "$NEW_W" "$NEW_H" "$EDITOR" ||
  fail "after the resize the picture is not the same, at 1x, centred on black"
if [ -n "$SHOTS" ]; then
  screenshot "$SHOTS/resized.png"
fi
paint_one_cell
xdotool key F12
wait_exit 30
[ "$APP_RC" -eq 0 ] || fail "exit code $APP_RC after saving"
python3 "$(dirname "$0")/cells_hold.py" "$GAME" "$VALUE" "$PAINTED" >/dev/null ||
  fail "the saved level does not hold the cell $PAINTED clicked in the resized window"
echo "ok: resized to ${NEW_W}x$NEW_H the picture stays at 1x centred, a click paints cell $PAINTED"
