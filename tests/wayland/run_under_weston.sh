#!/usr/bin/env bash
# Runs a command as a client of a fresh headless Weston of its own: the pixman renderer, so
# that there are pixels to read, and --debug, so that weston-screenshooter may read them.
set -euo pipefail
# shellcheck source=tests/common/skip_without.sh
source "$(dirname "$0")/../common/skip_without.sh"
skip_without weston weston-screenshooter
if ! find /usr/lib /usr/local/lib -name 'libqwayland-generic.so' 2>/dev/null | grep -q .; then
    echo "SKIPPED: Qt's Wayland platform (qt6-wayland) is not installed"
    exit 77
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --idle-time=0 \
    --debug --socket=quellmaro-check >"$runtime/weston.log" 2>&1 &
weston=$!
trap 'kill "$weston" 2>/dev/null || true; wait "$weston" 2>/dev/null || true; rm -rf "$runtime"' EXIT
for _ in $(seq 100); do
    [ -S "$runtime/quellmaro-check" ] && break
    sleep 0.05
done
if [ ! -S "$runtime/quellmaro-check" ]; then
    echo "SKIPPED: Weston did not start:"
    cat "$runtime/weston.log"
    exit 77
fi
# Weston's desktop shell starts its panel and keyboard clients; give them a moment.
sleep 1
export WAYLAND_DISPLAY=quellmaro-check QT_QPA_PLATFORM=wayland
"$@"
