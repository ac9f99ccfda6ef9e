#!/usr/bin/env bash
# Builds a Release tree in build-release/ and runs every benchmark: the engine against its floor at six rune-key
# lengths, each command in its page against one write of its result, and the start-up against a bare Qt dialog. The
# benchmarks' own output comes first, then one line per figure: "ratio NAME VALUE", "engine DIRECTION
# UNITS_PER_SECOND" and "worst NAME MS".
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQIRNA_BUILD_TESTS=OFF -DQIRNA_BUILD_BENCH=ON \
    >/dev/null
cmake --build build-release --parallel "$(nproc)"

figures=$(mktemp)
# Qt's pages want a runtime folder of the user's own, and a shell without a login session has none: a private one,
# as the tests have, removed at the end.
runtime=$(mktemp -d)
trap 'rm -rf "$figures" "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
run() {
    "$@" | tee -a "$figures" | grep -Ev '^(ratio|engine|worst) '
}
run build-release/bench/bench_engine --benchmark_report_aggregates_only
run build-release/bench/bench_page --benchmark_report_aggregates_only
run bench/startup.sh build-release
# The real windows on X11 against bare Qt windows: ready, window-encrypt, select-1mb, the fields' edits.
run bench/window.sh build-release
grep -E '^(ratio|engine|worst) ' "$figures"
