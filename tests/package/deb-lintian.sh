#!/usr/bin/env bash
# Lintian on the package, informational and pedantic tags included: it must report nothing at all (no missing
# hardening, no unneeded section, nothing of the desktop entry or the description).
set -euo pipefail
out=$1
shopt -s nullglob
debs=("$out"/build/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "expected one package in $out/build, found ${#debs[@]}"; exit 1; }
# Lintian's notice that it runs as root goes to stderr and says nothing of the package.
report=$(lintian -I --pedantic --fail-on error,warning,info,pedantic "${debs[0]}" 2>"$out/lintian.err") || {
    echo "$report"
    cat "$out/lintian.err"
    exit 1
}
[ -z "$report" ] || { echo "$report"; exit 1; }
echo "lintian: nothing to report on $(basename "${debs[0]}")"
