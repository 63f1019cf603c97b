#!/usr/bin/env bash
# Builds and runs every test: a short fuzz run, then the release build with the static
# checks (format, shellcheck, clang-tidy) and the whole suite, the suite again under the
# sanitizers (where a compiler warning is an error), the core suite on the software extended
# path, and the whole program cross-built for Raspberry Pi OS (64-bit): its suites, its
# package and its packaged window under qemu-aarch64.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

cmake --preset fuzz
cmake --build --preset fuzz
FUZZ_SECONDS="${FUZZ_SECONDS:-20}" tests/fuzz/run.sh build/fuzz/tests/fuzz

for preset in default sanitize soft arm64; do
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    if [ "$preset" = default ]; then
        scripts/lint.sh build/default
    fi
    ctest --preset "$preset"
done
