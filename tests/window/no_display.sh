#!/usr/bin/env bash
# The real editor without a display: DISPLAY unset, and DISPLAY naming an X server that
# is not there. The text phase still runs on standard output (its waits end at once, as
# no key can come), and opening the graphics screen fails with the one line
# "Graphics init error: ..." on standard output and exit code 1. Without game files
# the missing-files lines end the run with 0 before graphics are tried.
# Usage: no_display.sh TILERIX [SCREENSHOT_DIR] [BUILD_DIR]
set -u
TILERIX=$(realpath "$1")
BUILD=${3:-$(dirname "$TILERIX")}
. "$(dirname "$0")/lib.sh"
need timeout

WORK=$(mktemp -d)
trap cleanup EXIT
make_game "$WORK/game"
mkdir -p "$WORK/empty"

# An X display number with no server behind it.
n=99
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done

# Runs the editor in directory $1 with the display settings that follow; sets APP_RC.
run_without_display() {
  local dir=$1
  shift
  (cd "$dir" && exec env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" timeout 30 "$TILERIX" \
    >"$WORK/stdout.txt" 2>"$WORK/stderr.txt" </dev/null)
  APP_RC=$?
  [ "$APP_RC" -ne 124 ] || fail "the editor waited without a display"
}

for display in unset ":$n"; do
  if [ "$display" = unset ]; then
    set -- -u DISPLAY
  else
    set -- DISPLAY="$display"
  fi
  run_without_display "$WORK/game" "$@"
  [ "$APP_RC" -eq 1 ] || fail "exit code $APP_RC with DISPLAY $display, not 1"
  output_has "Press any key to continue" || fail "no title banner on standard output"
  output_has "Found Game Version: " || fail "no game-version line before graphics"
  last=$(tail -n1 "$WORK/stdout.txt")
  case "$last" in
    "Graphics init error: "?*) ;;
    *) fail "the last line is not the graphics init error: \"$last\"" ;;
  esac
  [ "$(grep -c "Graphics init error" "$WORK/stdout.txt")" -eq 1 ] || fail "more than one error line"
  if [ "$display" = unset ]; then
    grep -q "DISPLAY.* not set" "$WORK/stderr.txt" || fail "stderr does not say that no display is set"
  else
    grep -qF "DISPLAY=$display" "$WORK/stderr.txt" || fail "stderr does not name DISPLAY=$display"
    ! grep -q "DISPLAY.* not set" "$WORK/stderr.txt" || fail "stderr says DISPLAY is not set while it is"
  fi
  echo "ok: DISPLAY $display: text phase on stdout, \"$last\", exit 1"

  run_without_display "$WORK/empty" "$@"
  [ "$APP_RC" -eq 0 ] || fail "exit code $APP_RC without game files and DISPLAY $display"
  output_has "ERROR:  Could Not Find Wolfenstein/SoD Files!" || fail "no game-files error line"
  ! output_has "Graphics init error" || fail "graphics tried without game files"
  echo "ok: DISPLAY $display without game files: missing-files lines, exit 0"
done
