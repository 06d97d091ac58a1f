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

# A private X server on a free display (Xvfb picks it), 1280x1024: the editor opens at 2x.
start_xvfb() {
  WORK=$(mktemp -d)
  trap cleanup EXIT
  exec 3>"$WORK/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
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
  WIN=$(timeout 15 xdotool search --sync --name '^tilerix$' | head -n1)
  [ -n "$WIN" ] || fail "no tilerix window appeared"
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  SCALE=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
  OFFSET_X=$(((WIDTH - 640 * SCALE) / 2))
  OFFSET_Y=$(((HEIGHT - 480 * SCALE) / 2))
  xdotool windowfocus --sync "$WIN" 2>/dev/null || true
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
