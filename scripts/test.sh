#!/usr/bin/env bash
# Builds and runs every test: the format check, a short fuzz run, then the suite in the
# release build and under the sanitizers (where a compiler warning is an error), and the
# core suite on the software extended path, here and on 64-bit ARM.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

# Every source as .clang-format lays it out.
git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

cmake --preset fuzz
cmake --build --preset fuzz
FUZZ_SECONDS="${FUZZ_SECONDS:-20}" tests/fuzz/run.sh build/fuzz/tests/fuzz

# The release build, the sanitizers, the core on SoftExtended, and the core cross-built for
# 64-bit ARM Linux under qemu-aarch64.
for preset in default sanitize soft aarch64; do
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
