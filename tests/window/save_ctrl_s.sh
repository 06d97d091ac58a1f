#!/usr/bin/env bash
# Saving and going on in the real window: paint a cell, press Ctrl+S, and check that the
# level data file holds the cell while the editor still runs, that the backup folder
# holds the file as found, and that F11 then ends the editor without writing again.
# Usage: save_ctrl_s.sh TILERIX [SCREENSHOT_DIR] [BUILD_DIR]
set -u
TILERIX=$1
SHOTS=${2:-}
BUILD=${3:-$(dirname "$TILERIX")}
. "$(dirname "$0")/lib.sh"
need Xvfb xdotool xwd convert cmp python3

start_xvfb
GAME="$WORK/game"
make_game "$GAME"
DATA=$(find "$GAME" -maxdepth 1 \( -iname 'gamemaps.*' -o -iname 'maptemp.*' \) | head -n1)
[ -n "$DATA" ] || fail "the game set has no level data file"
cp "$DATA" "$WORK/data.before"

start_editor "$GAME"
enter_editor
paint_one_cell

data_changed() { ! cmp -s "$WORK/data.before" "$DATA"; }
xdotool key ctrl+s
wait_for 10 data_changed || fail "Ctrl+S did not write the level data file"
editor_gone && fail "the editor ended after Ctrl+S"
python3 "$(dirname "$0")/cells_hold.py" "$GAME" "$(second_item_value "$GAME")" "$PAINTED" ||
  fail "the saved level does not hold the painted cell"
BACKUP=$(find "$GAME/tilerix-backup" -mindepth 2 -maxdepth 2 -name "$(basename "$DATA")" | head -n1)
[ -n "$BACKUP" ] || fail "no backup of the level data file"
cmp -s "$WORK/data.before" "$BACKUP" || fail "the backup does not hold the file as found"
if [ -n "$SHOTS" ]; then
  mkdir -p "$SHOTS"
  screenshot "$SHOTS/saved.png"
fi
cp "$DATA" "$WORK/data.saved"

xdotool key F11
wait_exit 30
[ "$APP_RC" -eq 0 ] || fail "exit code $APP_RC after F11"
cmp -s "$WORK/data.saved" "$DATA" || fail "F11 wrote the level data file"
echo "ok: Ctrl+S saved the painted cell and editing went on, backup as found, F11 wrote nothing"
