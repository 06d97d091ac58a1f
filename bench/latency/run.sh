#!/usr/bin/env bash
# Measures build/tilerix (or the build directory given) against a bare SDL2 program that
# waits and presents the way the editor does, under a private Xvfb (1280x960 window):
# start-up to the first frame (median of 5), click to presented frame (median of 69),
# CPU while the pointer moves inside a map cell, over the map, the statistics and the
# legend, and idle CPU and wake-ups at the title banner and in the editor over 20 s.
# Prints each figure beside its baseline and their ratio.
# Needs Xvfb, xdotool, a C compiler, SDL2 and the X11, XTest and XDamage development files.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
idle_seconds=${IDLE_SECONDS:-20}
move_seconds=${MOVE_SECONDS:-5}
tools=$(mktemp -d)
cc -O2 -Wall -I"$here/../../tools/x11" "$here/click_latency.c" -o "$tools/click_latency" -lX11 -lXtst -lXdamage
cc -O2 -Wall -I"$here/../../tools/x11" "$here/first_frame.c" -o "$tools/first_frame" -lX11 -lXtst -lXdamage
cc -O2 -Wall -I"$here/../../tools/x11" "$here/pointer_moves.c" -o "$tools/pointer_moves" -lX11 -lXtst
# shellcheck disable=SC2046
cc -O2 -Wall "$here/bare_sdl.c" -o "$tools/bare_sdl" $(pkg-config --cflags --libs sdl2)
. "$here/lib.sh" "$build"
trap 'kill $app $bare $xvfb 2>/dev/null || true; rm -rf "$work" "$tools"' EXIT
bare=""

hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
switches() { cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ {n += $2} END {print n}'; }
# CPU (% of one core) and wake-ups per second of process $1 over $2 seconds.
idle_figures() {
  local t0 s0 t1 s1
  t0=$(ticks "$1"); s0=$(switches "$1"); sleep "$2"; t1=$(ticks "$1"); s1=$(switches "$1")
  awk -v t=$((t1 - t0)) -v s=$((s1 - s0)) -v h="$hz" -v n="$2" \
    'BEGIN {printf "%.2f %% of a core, %.1f wake-ups/s", 100 * t / h / n, s / n}'
}
# CPU (% of one core) of process $1 while the pointer moves over the rectangle $2..$5.
move_cpu() {
  local t0 t1 name=$6
  t0=$(ticks "$1")
  "$tools/pointer_moves" "$name" "$2" "$3" "$4" "$5" "$move_seconds"
  t1=$(ticks "$1")
  awk -v t=$((t1 - t0)) -v h="$hz" -v n="$move_seconds" 'BEGIN {printf "%.1f", 100 * t / h / n}'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }
median_of() { sed -n 's/.*median \([0-9.]*\) ms.*/\1/p'; }

cells=""
for y in 1 3 5; do for x in $(seq 1 2 45); do cells="$cells $x,$y"; done; done

# --- the editor (lib.sh left it at its title banner)
banner_idle=$(idle_figures "$app" "$idle_seconds")
editor_first=$("$tools/first_frame" key tilerix 1 461)
sleep 1
read -r width height < <(xdotool getwindowgeometry "$win" | awk '/Geometry/ {split($2, g, "x"); print g[1], g[2]}')
scale=$(( width / 640 < height / 480 ? width / 640 : height / 480 ))
ox=$(( (width - 640 * scale) / 2 )); oy=$(( (height - 480 * scale) / 2 ))
# Legend row 7 ("Blue brick 1", solid blue) to the left button.
xdotool mousemove --window "$win" $((ox + 540 * scale)) $((oy + 107 * scale)) click 1
sleep 0.5
editor_click=$("$tools/click_latency" tilerix $cells | tail -n1 | median_of)
move_cell=$(move_cpu "$app" 300 300 305 305 tilerix)
move_map=$(move_cpu "$app" 10 10 450 450 tilerix)
move_stats=$(move_cpu "$app" 470 380 630 450 tilerix)
move_legend=$(move_cpu "$app" 470 10 630 300 tilerix)
xdotool mousemove --window "$win" $((ox + 300 * scale)) $((oy + 300 * scale))
sleep 1
editor_idle=$(idle_figures "$app" "$idle_seconds")
xdotool key --window "$win" F11 2>/dev/null || true
wait "$app" || true

# --- start-up to the first frame (the title banner), the editor and the bare program alike
"$build/tilerix-demogen" "$work/game2" >/dev/null
# The median of five starts each.
median5() { sort -n | sed -n 3p; }
editor_start=$(for _ in 1 2 3 4 5; do
  "$tools/first_frame" exec tilerix 202 74 sh -c "cd '$work/game2' && exec '$build/tilerix'"
  pid=$(pgrep -n -f "^$build/tilerix\$" || true)
  [ -n "$pid" ] && kill "$pid" && while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
done | median5)
bare_first=$(for _ in 1 2 3 4 5; do
  "$tools/first_frame" exec bare-sdl 1 1 "$tools/bare_sdl" bare-sdl
  pid=$(pgrep -n -f "$tools/bare_sdl" || true)
  [ -n "$pid" ] && kill "$pid" && while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
done | median5)

# --- the bare program
"$tools/bare_sdl" bare-sdl >/dev/null 2>&1 &
bare=$!
xdotool search --sync --name '^bare-sdl$' >/dev/null
sleep 1
bare_click=$("$tools/click_latency" bare-sdl $cells | tail -n1 | median_of)
bare_move=$(move_cpu "$bare" 10 10 450 450 bare-sdl)
bare_idle=$(idle_figures "$bare" "$idle_seconds")
kill "$bare"; bare=""


printf '%-46s %-34s %-30s %s\n' "what" "tilerix" "bare SDL program" "ratio"
printf '%-46s %-34s %-30s %s\n' "start-up -> first frame (the title banner)" "$editor_start ms" \
  "$bare_first ms" "$(ratio "$editor_start" "$bare_first")"
printf '%-46s %-34s %-30s %s\n' "banner key -> complete first editor frame" "$editor_first ms" "" ""
printf '%-46s %-34s %-30s %s\n' "click on a cell -> presented frame (median)" "$editor_click ms" \
  "$bare_click ms" "$(ratio "$editor_click" "$bare_click")"
printf '%-46s %-34s %-30s %s\n' "pointer moves inside one map cell (125 Hz)" \
  "$move_cell % of a core" "$bare_move % of a core" ""
printf '%-46s %-34s %-30s %s\n' "pointer moves over the map, a new cell every" "" "" ""
printf '%-46s %-34s %-30s %s\n' "  2 or 3 moves (one present each)" "$move_map % of a core" \
  "$bare_move % of a core" ""
printf '%-46s %-34s %-30s %s\n' "pointer moves over the statistics" "$move_stats % of a core" "" ""
printf '%-46s %-34s %-30s %s\n' "pointer moves over the legend" "$move_legend % of a core" "" ""
printf '%-46s %-34s %-30s %s\n' "idle ${idle_seconds} s at the title banner" "$banner_idle" "$bare_idle" ""
printf '%-46s %-34s %-30s %s\n' "idle ${idle_seconds} s in the editor" "$editor_idle" "$bare_idle" ""
