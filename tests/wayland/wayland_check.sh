#!/usr/bin/env bash
# What only a Wayland compositor shows, under a headless Weston: the window test in
# WaylandTest, and in what the program said to the compositor, blank titles only; in what
# it printed, no word of anything the platform cannot do.
set -euo pipefail
test_binary=${1:?usage: wayland_check.sh WAYLAND_TEST_BINARY}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
WAYLAND_DEBUG=client "$(dirname "$0")/run_under_weston.sh" "$test_binary" 2>"$log" || status=$?
grep -v -E '^\[ *[0-9]+\.[0-9]+\] ' "$log" || true # the program's own lines, not the protocol's
if [ "$status" -ne 0 ]; then
    exit "$status"
fi
fail() { echo "FAILED: $1"; exit 1; }
grep -q -E 'xdg_toplevel@[0-9]+\.set_title\(" "\)' "$log" || fail "no window was given a blank title"
if grep -E 'xdg_toplevel@[0-9]+\.set_title\("' "$log" | grep -v -q 'set_title(" ")'; then
    fail "a window was given a title: $(grep -E 'set_title\("' "$log" | grep -v 'set_title(" ")' | head -1)"
fi
if grep -q 'does not support' "$log"; then
    fail "the program asked the platform for what it cannot do: $(grep -m1 'does not support' "$log")"
fi
echo "ok: blank titles, and nothing asked that Wayland cannot do"
