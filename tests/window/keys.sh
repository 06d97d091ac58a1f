#!/usr/bin/env bash
# Real X key events through the editor: F1 shows the help until Esc, the name entry
# takes typed letters, digits, a full stop and Backspace, PgUp and PgDn move between
# levels 1 and 2, G opens the level list (yellow frame), F12 saves; the saved level
# names show what each key did.
# Usage: keys.sh TILERIX [SCREENSHOT_DIR] [BUILD_DIR]
set -u
TILERIX=$1
SHOTS=${2:-}
BUILD=${3:-$(dirname "$TILERIX")}
. "$(dirname "$0")/lib.sh"
need Xvfb xdotool xwd convert python3

map_area_black() { region_black 6 30 449 425; }
map_shown() { ! map_area_black; }
picture_not() { ! picture_is "$1"; }

# N, then optionally $2 Backspaces, then the text $1 typed, then Enter.
rename_level() {
  xdotool key n
  wait_for 10 map_area_black || fail "N did not open the name entry"
  [ "${2:-0}" -gt 0 ] && xdotool key --repeat "$2" BackSpace
  xdotool type "$1"
  xdotool key Return
  wait_for 10 map_shown || fail "Enter did not end the name entry"
}

start_xvfb
GAME="$WORK/game"
make_game "$GAME"
start_editor "$GAME"
enter_editor

# The pointer rests on one map pixel, so the picture of level 1 is the same each time.
point_on_map 300 300
LEVEL1=$(picture_hash)

xdotool key F1
wait_for 10 picture_not "$LEVEL1" || fail "F1 did not change the screen"
if [ -n "$SHOTS" ]; then
  mkdir -p "$SHOTS"
  screenshot "$SHOTS/help.png"
fi
xdotool key a Escape
wait_for 10 picture_is "$LEVEL1" || fail "Esc did not bring back the same editor screen after F1"
echo "ok: F1 shows the help, Esc brings the editor screen back"

rename_level "Keys1.Test" 16
xdotool key Prior
wait_for 10 picture_not "$LEVEL1" || fail "PgUp did not change the level"
rename_level "Second2" 16
xdotool key Next
rename_level "X"
xdotool key g
wait_for 10 pixel_is 0 0 "255,255,85" || fail "G did not give the level list's yellow frame"
xdotool key F12
wait_exit 30
[ "$APP_RC" -eq 0 ] || fail "exit code $APP_RC after saving"

NAMES=$(python3 - "$GAME" <<'PY'
import os, struct, sys
d = sys.argv[1]
def find(stem):
    return next(os.path.join(d, n) for n in os.listdir(d) if n.lower().startswith(stem + "."))
head = open(find("maphead"), "rb").read()
data = open(find("gamemaps"), "rb").read()
for level in range(2):
    header = struct.unpack_from("<I", head, 2 + 4 * level)[0]
    print(data[header + 22:header + 38].split(b"\0")[0].decode("latin-1"))
PY
)
[ "$NAMES" = "$(printf 'Keys1.TestX\nSecond2')" ] ||
  fail "saved level names are $(echo $NAMES), not Keys1.TestX and Second2"
echo "ok: typed names, PgUp to level 2, PgDn back to level 1, G level list, F12 saved"
