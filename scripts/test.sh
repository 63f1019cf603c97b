#!/usr/bin/env bash
# Builds and runs every test: a short fuzz run, then the release build with the static
# checks (format, shellcheck, clang-tidy) and the whole suite, the suite again under the
# sanitizers (where a compiler warning is an error), and the core suite on the software
# extended path, here and on 64-bit ARM; on request the whole program for Raspberry Pi OS
# (64-bit) as well.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

cmake --preset fuzz
cmake --build --preset fuzz
FUZZ_SECONDS="${FUZZ_SECONDS:-20}" tests/fuzz/run.sh build/fuzz/tests/fuzz

# The release build, the sanitizers, the core on SoftExtended, and the core cross-built for
# 64-bit ARM Linux under qemu-aarch64. QUELLMARO_ARM64_TESTS=1 adds the whole program and its
# package cross-built for Debian's arm64, its window's suites and its packaged window under
# qemu-aarch64: under emulation they take longer than the rest together.
presets=(default sanitize soft aarch64)
if [ "${QUELLMARO_ARM64_TESTS:-0}" = 1 ]; then
    presets+=(arm64)
fi
for preset in "${presets[@]}"; do
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    if [ "$preset" = default ]; then
        scripts/lint.sh build/default
    fi
    ctest --preset "$preset"
done
