#!/usr/bin/env bash
# Installs what is missing, builds and starts Qirna Ruvi.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/app/qirna-ruvi "$@"
