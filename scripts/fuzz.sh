#!/bin/sh
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer) in
# build-fuzz and runs each on a copy of its seed corpus for a bounded time. Fails on any crash,
# leak, sanitizer report, or single input that takes more than a second.
#   FUZZ_SECONDS  time per target (default 60)
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)

./scripts/setup-debian.sh fuzz

jobs=$(nproc 2>/dev/null || echo 2)
seconds=${FUZZ_SECONDS:-60}
targets="history_reader profile_reader profile_writer results_reader cli"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBELMORA_BUILD_FUZZ=ON -DBELMORA_BUILD_GUI=OFF -DBUILD_TESTING=OFF
build_targets=""
for t in $targets; do
    build_targets="$build_targets fuzz_$t"
done
# shellcheck disable=SC2086
cmake --build build-fuzz -j "$jobs" --target $build_targets

# The corpus copies, the logs and any crashing input live here; the repository is not touched.
work=$(mktemp -d "${TMPDIR:-/tmp}/belmora-fuzz.XXXXXX")
# The settings saves flush to disk; on a memory file system that costs nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    scratch=$(mktemp -d /dev/shm/belmora-fuzz.XXXXXX)
else
    scratch="$work/scratch"
    mkdir "$scratch"
fi
trap 'rm -rf "$scratch"' EXIT

failed=""
for t in $targets; do
    cp -R "$root/fuzz/corpus/$t" "$work/corpus-$t"
    log="$work/$t.log"
    echo "fuzz_$t: ${seconds}s"
    status=0
    TMPDIR="$scratch" \
    ASAN_OPTIONS=detect_leaks=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$root/build-fuzz/fuzz/fuzz_$t" \
        -max_total_time="$seconds" -timeout=1 -detect_leaks=1 -print_final_stats=1 \
        -artifact_prefix="$work/$t-" "$work/corpus-$t" >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ] || grep -Eq 'ERROR: (libFuzzer|AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: ' "$log"; then
        echo "fuzz_$t FAILED (exit $status); log: $log"
        tail -n 40 "$log"
        failed="$failed $t"
    else
        grep -E '^stat::number_of_executed_units|^Done' "$log" || true
    fi
done

if [ -n "$failed" ]; then
    echo "fuzzing failed:$failed (inputs and logs kept in $work)"
    exit 1
fi
rm -rf "$work"
echo "fuzzing passed"
