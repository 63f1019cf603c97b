#!/usr/bin/env bash
# The program as the .deb ships it, unpacked and started as a brewer would on X11 (through
# EMULATOR, e.g. qemu-aarch64 -L /, where the package is for another architecture): its
# window shows with the program's blank title, and it calculates the worked schedule (the
# defaults with the rests 52, 63 and 72), read back from the card it copies.
# Run it under tests/x11/run_under_xvfb.sh.
set -euo pipefail
# shellcheck source=tests/common/skip_without.sh
source "$(dirname "$0")/../common/skip_without.sh"
skip_without dpkg-deb xdotool xprop xclip
deb=${1:?usage: packaged_window_test.sh DEB [EMULATOR...]}
shift
[ -f "$deb" ] || { echo "no package at $deb"; exit 1; }

root=$(mktemp -d)
app=
trap '[ -z "$app" ] || kill "$app" 2>/dev/null || true; rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

failures=0
check() { # WHAT COMMAND...
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAILED: $what"
        failures=$((failures + 1))
    fi
}
# Polls COMMAND... every tenth of a second until it succeeds (or fails for good, with status
# 2), for at most SECONDS.
wait_for() {
    local seconds=$1
    shift
    local status
    for _ in $(seq $((seconds * 10))); do
        status=0
        "$@" || status=$?
        [ "$status" -ne 1 ] && return "$status" # 0 done, 2 never will be
        sleep 0.1
    done
    return 1
}

main_window() {
    kill -0 "$app" 2>/dev/null || return 2
    window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n 1) && [ -n "$window" ]
}
# Emulated, and beside other builds, start-up may take a while. Under qemu-user the X server
# now and then drops a connection as it opens: such a start is made again, twice at most.
for attempt in 1 2 3; do
    LC_ALL=ru_RU.UTF-8 QT_QPA_PLATFORM=xcb "$@" "$root/usr/bin/quellmaro" >"$root/output" 2>&1 &
    app=$!
    shown=0
    wait_for 120 main_window || shown=$?
    if [ "$shown" -ne 2 ] || ! grep -q 'could not connect to display' "$root/output"; then
        break
    fi
    echo "the X server dropped start $attempt's connection"
done
if [ "$shown" -ne 0 ]; then
    echo "FAILED: the packaged program shows no window; it said:"
    cat "$root/output"
    exit 1
fi
echo "ok: the packaged program shows its window"
sleep 1

properties=$(xprop -id "$window" WM_CLASS _NET_WM_NAME)
check "the window is the program's ($(head -n 1 <<<"$properties"))" \
    grep -q '^WM_CLASS(STRING) = "quellmaro"' <<<"$properties"
check "its title bar is blank, as the program draws it ($(tail -n 1 <<<"$properties"))" \
    grep -qx '_NET_WM_NAME(UTF8_STRING) = " *"' <<<"$properties"

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
click 150 380 # the empty part of the grid
for rest in 52 63 72; do
    xdotool key Down
    xdotool type "$rest"
    xdotool key Return
done
click 323 416 # Рассчет
xdotool key ctrl+shift+c

copied() { card=$(xclip -o -selection clipboard 2>/dev/null) && grep -q '^Конечный V' <<<"$card"; }
card=
check "the calculated schedule is copied" wait_for 60 copied
for line in "1. Пауза 52 °C: залить 8,1 л воды 60,6 °C" "2. Пауза 63 °C: долить 3,2 л воды 95 °C" \
    "3. Пауза 72 °C: долить 4,3 л воды 95 °C" "4. Пауза 78 °C: долить 5,2 л воды 95 °C" \
    "Конечный V: 25 л"; do
    check "the card says \"$line\"" grep -qxF "$line" <<<"$card"
done
[ "$failures" -eq 0 ] || { printf 'the card:\n%s\n' "$card"; exit 1; }
echo "the packaged program calculates the worked schedule"
