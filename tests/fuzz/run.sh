#!/usr/bin/env bash
# Runs each fuzzer for FUZZ_SECONDS (default 20) from the folder its binaries are in,
# starting from its committed seed corpus in tests/fuzz/corpus/. What a run finds that adds
# coverage is merged into that corpus, for the developer to commit.
set -euo pipefail
bin="${1:?usage: run.sh BUILD_DIR}"
seconds="${FUZZ_SECONDS:-20}"
corpora="$(cd "$(dirname "$0")" && pwd)/corpus"
for fuzzer in parse_number_fuzzer format_round_trip_fuzzer extended_paths_fuzzer \
    schedule_text_fuzzer; do
    seeds="$corpora/$fuzzer"
    mkdir -p "$seeds"
    work=$(mktemp -d)
    echo "fuzzing $fuzzer for ${seconds}s from $(find "$seeds" -type f | wc -l) seeds"
    log="$work.log"
    if ! "$bin/$fuzzer" -max_total_time="$seconds" -max_len=1024 -print_final_stats=1 \
        -artifact_prefix="$work.crash-" "$work" "$seeds" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "reproducer kept in $work.crash-*"
        exit 1
    fi
    grep -E "stat::number_of_executed_units|stat::new_units_added" "$log"
    "$bin/$fuzzer" -merge=1 "$seeds" "$work" >"$log" 2>&1 || { tail -n 20 "$log"; exit 1; }
    rm -rf "$work" "$log"
done
