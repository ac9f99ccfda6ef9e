#!/usr/bin/env bash
# Installs what is missing, builds the program and its browser module in Release (no tests, no benchmarks) and
# makes the Debian package of them. Usage: scripts/package.sh [BUILD_DIR], by default build-pkg/.
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source/build-pkg}
"$source/scripts/install-deps.sh" --package
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQIRNA_BUILD_TESTS=OFF -DQIRNA_BUILD_BENCH=OFF \
    >/dev/null
cmake --build "$build" --parallel "$(nproc)"
cd "$build"
cpack -G DEB
