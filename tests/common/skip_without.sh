#!/usr/bin/env bash
# Sourced by a check that needs tools a contributor may not have: a missing one skips the
# check with a message (ctest's skip code 77) instead of failing it.
skip_without() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIPPED: $tool is not installed (scripts/setup.sh installs it)"
            exit 77
        fi
    done
}
