#!/usr/bin/env bash
# Lintian on the package: it must report nothing at all, no error and no warning.
set -euo pipefail
out=$1
shopt -s nullglob
debs=("$out"/build/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "expected one package in $out/build, found ${#debs[@]}"; exit 1; }
# Lintian's notice that it runs as root goes to stderr and says nothing of the package.
report=$(lintian --fail-on error,warning "${debs[0]}" 2>"$out/lintian.err") || {
    echo "$report"
    cat "$out/lintian.err"
    exit 1
}
[ -z "$report" ] || { echo "$report"; exit 1; }
echo "lintian: nothing to report on $(basename "${debs[0]}")"
