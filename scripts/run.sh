#!/usr/bin/env bash
# Installs what is missing, builds and starts Qirna Ruvi.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --parallel "$(nproc)" --target qirna-ruvi
exec build/app/qirna-ruvi "$@"
