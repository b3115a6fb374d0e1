#!/bin/sh
# Measures how long the program needs beyond its 2.0 s splash hold to map its main window,
# against a bare Qt main window with a menu and a status bar, both from process start, in
# interleaved pairs under a virtual X display (Xvfb). Prints every pair and the median ratio.
# usage: scripts/measure-startup.sh [PAIRS]   (default 9, at least 7)
set -eu
cd "$(dirname "$0")/.."

pairs=${1:-9}
[ "$pairs" -ge 7 ] || { echo "at least 7 pairs" >&2; exit 2; }

# The windows, Xvfb and the benchmark library.
./scripts/setup-debian.sh test
./scripts/setup-debian.sh bench

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-startup -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DBELMORA_BUILD_BENCH=ON >/dev/null
cmake --build build-startup --target belmora bare-main-window map-timer -j "$jobs"
bin=build-startup/bin

work=$(mktemp -d)
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Both programs and the display run at a raised priority when allowed, so that other work on the
# machine disturbs the figures less; neither is favoured.
boost=""
nice -n -10 true 2>/dev/null && boost="nice -n -10"

. ./scripts/virtual-display.sh
# shellcheck disable=SC2086 # $boost is a command prefix or nothing
start_virtual_display "$work" 1280x1024 $boost || exit 1
unset QT_SCALE_FACTOR QT_FONT_DPI

# One unmeasured start of each fills the disk cache and the font cache.
bare() { $boost "$bin/map-timer" "Bare main window" "$bin/bare-main-window"; }
program() { $boost "$bin/map-timer" "ベルモラ" "$bin/belmora"; }
bare >/dev/null
program >/dev/null

printf '%-5s %12s %18s %8s\n' pair "bare (ms)" "program-2000 (ms)" ratio
i=1
while [ "$i" -le "$pairs" ]; do
    # Alternate which one goes first, so neither always runs on a warmer machine.
    if [ $((i % 2)) -eq 1 ]; then
        bare_ms=$(bare)
        program_ms=$(program)
    else
        program_ms=$(program)
        bare_ms=$(bare)
    fi
    echo "$i $bare_ms $program_ms" >>"$work/pairs"
    awk -v i="$i" -v b="$bare_ms" -v p="$program_ms" \
        'BEGIN { printf "%-5d %12.1f %18.1f %8.2f\n", i, b, p - 2000, (p - 2000) / b }'
    i=$((i + 1))
done

awk '{ ratio[NR] = ($3 - 2000) / $2; bare[NR] = $2; beyond[NR] = $3 - 2000 }
     function median(a, n,   i, j, t) {
         for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
         return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
     }
     END { printf "median: bare %.1f ms, program beyond the hold %.1f ms, ratio %.2f (goal at most 1.20)\n",
                  median(bare, NR), median(beyond, NR), median(ratio, NR) }' "$work/pairs"
