#!/usr/bin/env bash
# Start-up of the real program against a bare Qt dialog (a QDialog with a QTabWidget), each timed from its start
# to the first map of its window, in an Xvfb X server: 10 runs each, taken in turn, and the ratio of the medians.
# Usage: bench/startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$1
runs=${2:-10}
program=$build/app/qirna-ruvi
bare=$build/bench/bench_bare_dialog
timer=$build/bench/bench_map_timer

. "$(dirname "$0")/xvfb-session.sh" 1280x1024

# One run of each first, so that neither pays for a cold file cache.
"$timer" "Qirna Ruvi 3.3 241101 " "$program" >/dev/null 2>>"$work/program.log"
"$timer" "bare dialog" "$bare" >/dev/null
for _ in $(seq "$runs"); do
    "$timer" "Qirna Ruvi 3.3 241101 " "$program" >>"$work/program.ms" 2>>"$work/program.log"
    "$timer" "bare dialog" "$bare" >>"$work/bare.ms"
done
program_ms=$(median <"$work/program.ms")
bare_ms=$(median <"$work/bare.ms")
echo "start-up to the first map, median of $runs: program $program_ms ms, bare dialog $bare_ms ms"
awk -v p="$program_ms" -v b="$bare_ms" 'BEGIN { printf "ratio startup %.2f\n", p / b }'
