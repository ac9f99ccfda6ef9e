#!/usr/bin/env bash
# Runs the README's package command into a fresh tree and checks that it prints no warning and builds the program
# and its browser module only: no test, no benchmark. The package it makes is the one the other package checks read.
set -euo pipefail
source=$1 out=$2 module_dir=$3

rm -rf "$out"
mkdir -p "$out"
log=$out/package.log
"$source/scripts/package.sh" "$out/build" >"$log" 2>&1 || { cat "$log"; exit 1; }

fail=0
if grep -Ei 'warning' "$log"; then
    echo "the package command printed warnings (whole output in $log)"
    fail=1
fi

# Every ELF file the build made, outside CMake's own probes and CPack's staging copy.
built=$(find "$out/build" -type f -not -path '*/CMakeFiles/*' -not -path '*/_CPack_Packages/*' -print0 |
    xargs -0 file -F '|' | awk -F'|' '$2 ~ /ELF/ && $2 !~ /relocatable/ { print $1 }' |
    sed "s|^$out/build/||" | sort)
expected=$(printf '%s\n' app/qirna-ruvi "$module_dir/qirna-ruvi-browser.so" "$module_dir/qirna-ruvi-browser-process" |
    sort)
if [ "$built" != "$expected" ]; then
    echo "the package command built other programs than the program and its browser:"
    diff <(echo "$expected") <(echo "$built") || true
    fail=1
fi

shopt -s nullglob
debs=("$out"/build/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "expected one package, found ${#debs[@]}"; fail=1; }
[ $fail -eq 0 ] && echo "package command ok: $(basename "${debs[0]}")"
exit $fail
