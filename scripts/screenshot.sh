#!/usr/bin/env bash
# Refreshes docs/screenshot.png: starts Quellmaro on a virtual screen under the Russian
# locale, enters the rests 52, 63 and 72 as a brewer would, calculates, and captures the window.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target quellmaro

display=:97
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$app" "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY=$display
sleep 1

locale=ru_RU.UTF-8
locale -a | grep -qi '^ru_RU.utf8$' || locale=C.UTF-8
LC_ALL=$locale build/default/ui/quellmaro &
app=$!
for _ in $(seq 50); do
    window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
done
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y of the window

click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep 0.2; }
click 150 380 # the empty part of the grid
for rest in 52 63 72; do
    xdotool key Down
    xdotool type "$rest"
    xdotool key Return
done
click 323 416 # Рассчет
sleep 0.5

mkdir -p docs
import -window "$window" docs/screenshot.png
echo "wrote docs/screenshot.png"
