#!/usr/bin/env bash
# Runs a command with DISPLAY set to a fresh Xvfb screen of its own.
set -euo pipefail
Xvfb -displayfd 3 -screen 0 1024x768x24 3>/tmp/xvfb-display.$$ >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f /tmp/xvfb-display.$$' EXIT
for _ in $(seq 100); do
    [ -s /tmp/xvfb-display.$$ ] && break
    sleep 0.05
done
export DISPLAY=":$(cat /tmp/xvfb-display.$$)"
"$@"
