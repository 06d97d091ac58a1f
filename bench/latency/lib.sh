# Shared by the measurement scripts: a private Xvfb (1600x1200, so the editor opens at
# 1280x960) and the real editor of build directory $1 on a fresh demo game, waiting at its
# title banner. Sets work, app, win, xvfb; the caller cleans up.
build=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build}
work=$(mktemp -d)
display=:$((RANDOM % 400 + 300))
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
"$build/tilerix-demogen" "$work/game" >/dev/null
(cd "$work/game" && exec "$build/tilerix" >"$work/out" 2>&1) &
app=$!
win=$(xdotool search --sync --name '^tilerix$' | head -n1)
for _ in $(seq 100); do grep -q "Press any key" "$work/out" && break; sleep 0.1; done
