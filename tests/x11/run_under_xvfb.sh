#!/usr/bin/env bash
# Runs a command with DISPLAY set to a fresh Xvfb screen of its own.
set -euo pipefail
# shellcheck source=tests/common/skip_without.sh
source "$(dirname "$0")/../common/skip_without.sh"
skip_without Xvfb xdotool xprop xwininfo python3

Xvfb -displayfd 3 -screen 0 1024x768x24 3>/tmp/xvfb-display.$$ >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f /tmp/xvfb-display.$$' EXIT
for _ in $(seq 100); do
    [ -s /tmp/xvfb-display.$$ ] && break
    sleep 0.05
done
DISPLAY=":$(cat /tmp/xvfb-display.$$)"
export DISPLAY
"$@"
