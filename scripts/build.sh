#!/usr/bin/env bash
# Configures and builds into build/ (extra arguments go to CMake's configure step).
set -euo pipefail
cd "$(dirname "$0")/.."
extra=()
[ "${CI:-}" = "true" ] && extra+=(-DQIRNA_WERROR=ON)
cmake -S . -B build -G Ninja "${extra[@]}" "$@" >/dev/null
cmake --build build --parallel "$(nproc)"
