#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
# Said outright: build/ is the test tree, whatever an earlier configure left in its cache.
scripts/build.sh -DQIRNA_BUILD_TESTS=ON -DQIRNA_BUILD_BENCH=ON
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
