#!/usr/bin/env bash
# Runs the screen reader check on a D-Bus session bus of its own, under a fresh Xvfb screen.
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=tests/common/skip_without.sh
source "$here/../common/skip_without.sh"
skip_without orca speech-dispatcher dbus-run-session /usr/bin/python3
if ! locale -a | grep -qi '^ru_RU\.utf8$'; then
    echo "SKIPPED: the ru_RU.UTF-8 locale is missing (scripts/setup.sh generates it)"
    exit 77
fi
# Orca runs once per user: a screen reader already speaking is left alone.
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "SKIPPED: Orca already runs for this user"
    exit 77
fi
# Orca's own Python, which has its modules, whatever python3 comes first on the path.
exec "$here/../x11/run_under_xvfb.sh" dbus-run-session -- \
    /usr/bin/python3 "$here/screen_reader_test.py" "$@"
