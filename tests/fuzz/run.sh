#!/usr/bin/env bash
# Runs each fuzzer for FUZZ_SECONDS (default 20) from the folder its binaries are in.
set -euo pipefail
bin="${1:?usage: run.sh BUILD_DIR}"
seconds="${FUZZ_SECONDS:-20}"
for fuzzer in parse_number_fuzzer format_round_trip_fuzzer extended_paths_fuzzer; do
    corpus=$(mktemp -d)
    echo "fuzzing $fuzzer for ${seconds}s"
    log="$corpus.log"
    if ! "$bin/$fuzzer" -max_total_time="$seconds" -max_len=1024 -print_final_stats=1 -artifact_prefix="$corpus.crash-" "$corpus" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "reproducer kept in $corpus.crash-*"
        exit 1
    fi
    grep -E "stat::number_of_executed_units|stat::new_units_added" "$log"
    rm -rf "$corpus" "$log"
done
