#!/usr/bin/env bash
# Installs what is missing, builds and starts Qirna Ruvi: the program and its browser module only, in a tree of
# their own (build-run/), so that the test tree's settings never change under it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-run -G Ninja -DQIRNA_BUILD_TESTS=OFF -DQIRNA_BUILD_BENCH=OFF >/dev/null
cmake --build build-run --parallel "$(nproc)" --target qirna-ruvi
exec build-run/app/qirna-ruvi "$@"
