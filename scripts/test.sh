#!/usr/bin/env bash
# Builds and runs every test: a short fuzz run, then the suite in the release build and
# under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

cmake --preset fuzz
cmake --build --preset fuzz
FUZZ_SECONDS="${FUZZ_SECONDS:-20}" tests/fuzz/run.sh build/fuzz/tests/fuzz

for preset in default sanitize; do
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
