#!/usr/bin/env bash
# Builds and runs every test: the release build, the sanitized build, and a short fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

for preset in default sanitize; do
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done

cmake --preset fuzz
cmake --build --preset fuzz
FUZZ_SECONDS="${FUZZ_SECONDS:-20}" tests/fuzz/run.sh build/fuzz/tests/fuzz
