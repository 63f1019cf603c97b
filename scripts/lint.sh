#!/usr/bin/env bash
# The static checks: every source laid out as .clang-format says, shellcheck over the
# scripts, and clang-tidy's findings as errors, with the compile commands of BUILD_DIR
# (build/default unless given).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"

git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

shellcheck -x .ci/run scripts/*.sh tests/*/*.sh bench/*.sh

# The fuzzers build with clang in their own preset; every other source is in this build.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
# clang-tidy 14 now and then aborts on its own ("LLVM ERROR: out of memory") with memory to
# spare; a batch that dies of a signal is checked once more, and its findings are what count.
# shellcheck disable=SC2016 # expanded by the sh that runs each batch
tidy='clang-tidy -p "$0" --quiet "$@" || { code=$?; [ "$code" -le 128 ] && exit "$code"; clang-tidy -p "$0" --quiet "$@"; }'
git ls-files -- '*.cpp' ':!tests/fuzz/*' |
    xargs -P "$(nproc)" -n 4 sh -c "$tidy" "$build" >"$log" 2>&1 || status=$?
grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' "$log" || true
if [ "$status" -ne 0 ]; then
    echo "clang-tidy: findings above"
    exit 1
fi
echo "clang-tidy: no findings"
