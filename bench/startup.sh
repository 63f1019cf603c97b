#!/usr/bin/env bash
# Start-up and memory of Quellmaro against a bare Qt window (bench/startup/) built by
# the same preset, and against the same window showing one line of words (which starts the
# font machinery every window with text starts), on X11 under Xvfb, through the preset's emulator when it has one (arm64:
# qemu-aarch64). Each round starts both, in turns, and times each from its launch to its
# window on screen, then reads its resident memory once the window has settled. The medians
# are read as ratios: emulation and a shared machine make the absolute numbers meaningless.
#   bench/startup.sh [PRESET] [ROUNDS]      (arm64 and 10 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-arm64}
rounds=${2:-10}
build=build/$preset

if [ "${QUELLMARO_BENCH_DISPLAY:-}" != yes ]; then
    cmake --preset "$preset" >/dev/null
    cmake --build "$build" --target quellmaro quellmaro_bare_window
    QUELLMARO_BENCH_DISPLAY=yes exec tests/x11/run_under_xvfb.sh "$0" "$preset" "$rounds"
fi

read -r -a emulator <"$build/bench/startup/emulator" || true

# One start of PROGRAM [ARGUMENT]: prints the milliseconds to its window on screen and its resident
# kilobytes (the emulator's own included) a second later. Under qemu-user the X server now
# and then drops a connection as it opens (some 1 start in 15 here, never natively): such a
# start is made again, twice at most.
measure() {
    local started pid shown attempt
    for attempt in 1 2 3; do
        started=$(date +%s%N)
        LC_ALL=ru_RU.UTF-8 QT_QPA_PLATFORM=xcb "${emulator[@]}" "$@" >"$output" 2>&1 &
        pid=$!
        until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.01
        done
        kill -0 "$pid" 2>/dev/null && break
        wait "$pid" 2>/dev/null || true
        if [ "$attempt" = 3 ] || ! grep -q 'could not connect to display' "$output"; then
            echo "$1 ended without a window:" >&2
            cat "$output" >&2
            exit 1
        fi
    done
    shown=$(date +%s%N)
    sleep 1
    echo "$(((shown - started) / 1000000)) $(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

bare=$build/bench/startup/quellmaro_bare_window
program=$build/ui/quellmaro
results=$(mktemp)
output=$(mktemp)
trap 'rm -f "$results" "$output"' EXIT
for round in $(seq "$rounds"); do
    # In turns, so that neither always starts with the disk cache the other warmed.
    if [ $((round % 2)) -eq 1 ]; then order=(bare text program); else order=(program text bare); fi
    for which in "${order[@]}"; do
        case $which in
        bare) measured=$(measure "$bare") ;;
        text) measured=$(measure "$bare" --text) ;;
        program) measured=$(measure "$program") ;;
        esac
        echo "$which $measured" >>"$results"
    done
done

column() { awk -v who="$1" -v field="$2" '$1 == who { print $field }' "$results" | median; }
bare_ms=$(column bare 2) text_ms=$(column text 2) program_ms=$(column program 2)
bare_kb=$(column bare 3) text_kb=$(column text 3) program_kb=$(column program 3)
echo "preset $preset${emulator[0]:+, through ${emulator[*]}}, $rounds rounds, medians:"
printf '  bare Qt window: %6.0f ms to its window, %7.0f kB resident\n' "$bare_ms" "$bare_kb"
printf '  with words:     %6.0f ms to its window, %7.0f kB resident\n' "$text_ms" "$text_kb"
printf '  Quellmaro:      %6.0f ms to its window, %7.0f kB resident\n' "$program_ms" "$program_kb"
ratios() {
    awk -v a="$program_ms" -v b="$2" -v c="$program_kb" -v d="$3" -v what="$1" \
        'BEGIN { printf "  Quellmaro / %s: start-up %.2f, memory %.2f\n", what, a / b, c / d }'
}
ratios "bare window" "$bare_ms" "$bare_kb"
ratios "window with words" "$text_ms" "$text_kb"
