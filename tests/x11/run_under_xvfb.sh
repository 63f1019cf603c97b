#!/usr/bin/env bash
# Runs a command with DISPLAY set to a fresh Xvfb screen of its own, once that screen takes
# connections.
set -euo pipefail
# shellcheck source=tests/common/skip_without.sh
source "$(dirname "$0")/../common/skip_without.sh"
skip_without Xvfb xdotool xprop xwininfo xdpyinfo python3

Xvfb -displayfd 3 -screen 0 1024x768x24 3>/tmp/xvfb-display.$$ >/dev/null 2>&1 &
xvfb=$!
# The server is waited for as it goes: one still going down could take the socket of the
# next, which may get its number.
trap 'kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null; rm -f /tmp/xvfb-display.$$' EXIT
# A loaded machine may take seconds to start a server.
for _ in $(seq 600); do
    if [ -s /tmp/xvfb-display.$$ ]; then
        DISPLAY=":$(cat /tmp/xvfb-display.$$)"
        export DISPLAY
        xdpyinfo >/dev/null 2>&1 && break
    fi
    sleep 0.05
done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb gave no screen in 30 seconds"; exit 1; }
"$@"
