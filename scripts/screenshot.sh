#!/usr/bin/env bash
# Refreshes docs/screenshot.png: starts Quellmaro on a virtual screen under the Russian
# locale, enters the rests 52, 63 and 72 as a brewer would, calculates, and captures the window.
# SCALE=2 draws it at twice the size (QT_SCALE_FACTOR) into docs/screenshot@2x.png instead.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target quellmaro

locale=ru_RU.UTF-8
locale -a | grep -qi '^ru_RU.utf8$' || locale=C.UTF-8
scale=${SCALE:-1}
xvfb=
app=
trap 'kill "$app" "$xvfb" 2>/dev/null || true' EXIT

# Starts Quellmaro alone on a new virtual screen DISPLAY of SIZE (WxH), at the scale asked,
# and waits for its window; X and Y are then where the window is.
start_on() { # DISPLAY SIZE
    kill "$app" "$xvfb" 2>/dev/null || true
    Xvfb "$1" -screen 0 "$2x24" >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=$1
    sleep 1
    LC_ALL=$locale QT_SCALE_FACTOR=$scale build/default/ui/quellmaro &
    app=$!
    for _ in $(seq 50); do
        window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n 1) &&
            [ -n "$window" ] && break
        sleep 0.1
    done
    eval "$(xdotool getwindowgeometry --shell "$window")"
}

click() {
    xdotool mousemove "$(awk "BEGIN { print int($X + $1 * $scale) }")" \
        "$(awk "BEGIN { print int($Y + $2 * $scale) }")" click 1
    sleep 0.2
}

# Types REST... into the grid, one line each, and calculates.
calculate_rests() { # REST...
    click 150 380 # the empty part of the grid
    for rest in "$@"; do
        xdotool key Down
        xdotool type "$rest"
        xdotool key Return
    done
    click 323 416 # Рассчет
    sleep 0.5
}

start_on :97 2048x1536
calculate_rests 52 63 72
mkdir -p docs
shot=docs/screenshot.png
[ "$scale" = 1 ] || shot="docs/screenshot@${scale}x.png"
import -window "$window" "$shot"
echo "wrote $shot"

# The brew-day view of a 40-rest day on a kettle-side screen of 1280 x 800: the strike read
# at 36 °C where the plan says 38, the correction and every later pour worked out anew.
[ "$scale" = 1 ] || exit 0
start_on :96 1280x800
# shellcheck disable=SC2046 # one rest per number
calculate_rests $(seq 38 77)
xdotool key ctrl+b
sleep 0.5
xdotool search --sync --onlyvisible --name "Ход варки" >/dev/null
xdotool type "36" # the view opens on the first rest's reading
xdotool key Return
sleep 0.5
import -window root docs/brew-day.png
echo "wrote docs/brew-day.png"

# The kettle view on the Raspberry Pi's 7" screen, 800 x 480, worked by a finger: the strike
# read at 50 °C, the next rest's reading being typed on the view's own number pad.
start_on :95 800x480
calculate_rests 52 63 72
xdotool key ctrl+b
sleep 0.5
xdotool search --sync --onlyvisible --name "Ход варки" >/dev/null
xdotool type "50"
xdotool key Return
sleep 0.5
tap_entry() { # X Y on the screen: the view fills it
    xdotool mousemove "$1" "$2" click 1
    sleep 0.4
}
tap_entry 307 182 # Замер at the second rest
xdotool type "61"
sleep 0.3
import -window root docs/kettle-view.png
echo "wrote docs/kettle-view.png"
