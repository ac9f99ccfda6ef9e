#!/usr/bin/env bash
# Installs what is missing, builds the program and its browser module in Release (no tests, no benchmarks) with
# Debian's hardening flags and makes the Debian package of them, stripped. Usage: scripts/package.sh [BUILD_DIR], by default build-pkg/.
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source/build-pkg}
"$source/scripts/install-deps.sh" --package
# Debian's hardening, as its own packages are built: fortified functions, stack protector, full RELRO, bind now.
flags() { (cd "$source" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"); }
cxxflags="$(flags CPPFLAGS) $(flags CXXFLAGS)"
ldflags=$(flags LDFLAGS)
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQIRNA_BUILD_TESTS=OFF -DQIRNA_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
    -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
cd "$build"
cpack -G DEB
