# Shared helpers of the window tests: a private Xvfb, the editor started in it, and
# bounded waits on conditions. Sourced by each test script; the caller sets TILERIX.
# Exit code 77 tells ctest that the test was skipped.

need() {
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed"
      exit 77
    fi
  done
}

fail() {
  echo "FAIL: $*"
  if [ -n "${WORK:-}" ] && [ -f "$WORK/stdout.txt" ]; then
    echo "--- editor output:"
    cat "$WORK/stdout.txt" "$WORK/stderr.txt"
  fi
  exit 1
}

cleanup() {
  [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null
  [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  [ -n "${WORK:-}" ] && rm -rf "$WORK"
}

# Repeats a command every 50 ms until it succeeds or about $1 seconds have passed.
wait_for() {
  local seconds=$1
  shift
  local tries=$((seconds * 20))
  while ! "$@"; do
    tries=$((tries - 1))
    [ "$tries" -le 0 ] && return 1
    sleep 0.05
  done
}

# A private X server on a free display (Xvfb picks it), 1280x1024 unless XVFB_SCREEN
# says otherwise: the editor opens at 2x.
start_xvfb() {
  WORK=$(mktemp -d)
  trap cleanup EXIT
  exec 3>"$WORK/display"
  Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  exec 3>&-
  wait_for 10 test -s "$WORK/display" || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$WORK/display")"
}

# Starts the editor in directory $1 and waits for its window; sets APP_PID, WIN and
# the placement of the 640x480 picture in the window (SCALE, OFFSET_X, OFFSET_Y).
start_editor() {
  (cd "$1" && exec "$TILERIX" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") &
  APP_PID=$!
  WIN=$(timeout 15 xdotool search --sync --onlyvisible --name '^tilerix$' | head -n1)
  [ -n "$WIN" ] || fail "no tilerix window appeared"
  measure_window
  xdotool windowfocus --sync "$WIN" 2>/dev/null || true
}

# Reads the window's size (WIDTH, HEIGHT) and where the picture lies in it.
measure_window() {
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  SCALE=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
  OFFSET_X=$(((WIDTH - 640 * SCALE) / 2))
  OFFSET_Y=$(((HEIGHT - 480 * SCALE) / 2))
}
window_size_is() {
  measure_window
  [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]
}

# A small window manager, so that the editor's window gets a frame, close requests
# (WM_DELETE_WINDOW) and full screen the way a desktop gives them.
start_wm() {
  openbox --sm-disable >"$WORK/wm.log" 2>&1 &
  WM_PID=$!
  wait_for 10 sh -c 'wmctrl -m >/dev/null 2>&1' || fail "the window manager did not start"
}

# Asks the window manager to close the editor's window, as its close button does.
close_window() { wmctrl -i -c "$WIN"; }

# A demo game in $1: made by the generator in $BUILD, else copied from the shared
# game files with their define files; skips when neither is there.
make_game() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  mkdir -p "$1"
  if [ -x "$BUILD/tilerix-demogen" ]; then
    "$BUILD/tilerix-demogen" "$1" >/dev/null || fail "the demo game generator failed"
  elif [ -d "$root/../shared/gamedata/wl1-v14" ]; then
    cp "$root/../shared/gamedata/wl1-v14/"* "$root/defines/wl1/"* "$1/"
    chmod u+w "$1"/*
  else
    echo "SKIP: no demo game generator and no game files"
    exit 77
  fi
}

# The 640x480 picture as the window shows it now, as raw RGB bytes, hashed.
picture_hash() {
  xwd -silent -id "$WIN" |
    convert xwd:- -crop "$((640 * SCALE))x$((480 * SCALE))+$OFFSET_X+$OFFSET_Y" +repage \
      -sample 640x480 -depth 8 rgb:- | md5sum | cut -d' ' -f1
}
picture_is() { [ "$(picture_hash)" = "$1" ]; }

# Number of pixels of colour r,g,b ($5) in the screen rectangle at ($1,$2) of size $3x$4.
count_colour() {
  xwd -silent -id "$WIN" |
    convert xwd:- -crop "$((640 * SCALE))x$((480 * SCALE))+$OFFSET_X+$OFFSET_Y" +repage \
      -sample 640x480 -crop "$3x$4+$1+$2" +repage -depth 8 txt:- |
    grep -c "($5[,)]" || true
}

output_has() { grep -qF -- "$1" "$WORK/stdout.txt"; }

# Window coordinates of the middle of screen pixel column $1, of screen pixel row $1.
window_x() { echo $((OFFSET_X + $1 * SCALE + SCALE / 2)); }
window_y() { echo $((OFFSET_Y + $1 * SCALE + SCALE / 2)); }

# The whole X screen as PNG ($1).
screenshot() {
  if command -v import >/dev/null 2>&1; then
    import -window root "$1"
  else
    xwd -root -silent | convert xwd:- "$1"
  fi
}

# Colour "r,g,b" (0-255) of screen pixel ($1, $2) as the window shows it now.
pixel_at() {
  local x y
  x=$(window_x "$1")
  y=$(window_y "$2")
  xwd -silent -id "$WIN" | convert xwd:- -crop "1x1+$x+$y" -depth 8 txt:- |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n1
}
pixel_is() { [ "$(pixel_at "$1" "$2")" = "$3" ]; }
pixel_differs() { [ "$(pixel_at "$1" "$2")" != "$3" ]; }

# True when the window shows anything but black.
window_lit() {
  local mean
  mean=$(xwd -silent -id "$WIN" | convert xwd:- -format '%[fx:mean]' info:) || return 1
  [ "$mean" != "0" ]
}

editor_gone() { ! kill -0 "$APP_PID" 2>/dev/null; }

# Waits (bounded) for the editor to end; sets APP_RC.
wait_exit() {
  wait_for "$1" editor_gone || fail "the editor did not exit"
  wait "$APP_PID"
  APP_RC=$?
  APP_PID=
}

# Ends the title banner and waits for the editor screen: the legend shows the sample of
# its second row (SAMPLE, the colour of the item the left button then takes).
SAMPLE_X=469
SAMPLE_Y=21
enter_editor() {
  wait_for 15 output_has "Press any key to continue" || fail "no title banner"
  xdotool key Return
  wait_for 20 pixel_differs "$SAMPLE_X" "$SAMPLE_Y" "0,0,0" || fail "the editor screen did not appear"
  SAMPLE=$(pixel_at "$SAMPLE_X" "$SAMPLE_Y")
}

# The pointer to screen pixel ($1, $2) on the map, once the editor has shown it there:
# first off the map (the mouse position line goes black), then on it (the line shows the
# cell). The pointer itself is the window system's cursor, never part of the picture.
mapxy_lit() { ! region_black 468 470 172 10; }
point_on_map() {
  xdotool mousemove --window "$WIN" "$(window_x 550)" "$(window_y 420)"
  wait_for 10 region_black 468 470 172 10 || fail "the mouse position line did not clear"
  xdotool mousemove --window "$WIN" "$(window_x "$1")" "$(window_y "$2")"
  wait_for 10 mapxy_lit || fail "the pointer did not come to the map at $1,$2"
}

# Left button takes the second legend item; then the first cell of the list given that
# does not show it yet is painted with a click (PAINTED "x,y"), waiting until it shows.
paint_one_cell() {
  xdotool mousemove --window "$WIN" "$(window_x 540)" "$(window_y 20)" click 1
  local cell px py
  for cell in "5 5" "10 20" "20 10" "30 30" "40 25" "25 40"; do
    set -- $cell
    px=$((7 + 7 * $1))
    py=$((7 + 7 * $2))
    [ "$(pixel_at "$px" "$py")" = "$SAMPLE" ] && continue
    xdotool mousemove --window "$WIN" "$(window_x $((px + 2)))" "$(window_y $((py + 2)))" click 1
    wait_for 5 pixel_is "$px" "$py" "$SAMPLE" || fail "cell $1,$2 was not painted by its click"
    PAINTED="$1,$2"
    return 0
  done
  fail "no cell left to paint"
}

# The value of the legend's second item: the second line of the map define file.
second_item_value() {
  local defs
  defs=$(find "$1" -maxdepth 1 -iname 'mapdata.*' | head -n1)
  echo "0x$(sed -n 2p "$defs" | cut -c1-4)"
}

# True when the screen rectangle at ($1,$2) of size $3x$4 is all black.
region_black() {
  local max
  max=$(xwd -silent -id "$WIN" |
    convert xwd:- -crop "$((640 * SCALE))x$((480 * SCALE))+$OFFSET_X+$OFFSET_Y" +repage \
      -sample 640x480 -crop "$3x$4+$1+$2" +repage -format '%[max]' info:) || return 1
  [ "$max" = "0" ]
}
