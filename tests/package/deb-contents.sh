#!/usr/bin/env bash
# Builds the Debian package with CPack into a folder of its own and checks what it holds:
# its name, the dependencies found in the program file and the browser's module, exactly the program, that module,
# its desktop entry and its icons, and a desktop entry the validator accepts.
set -euo pipefail
cpack=$1 build=$2 out=$3 version=$4 module=$5

rm -rf "$out"
mkdir -p "$out"
(cd "$build" && "$cpack" -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; exit 1; }

shopt -s nullglob
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "expected one package, found ${#debs[@]}"; exit 1; }
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "qirna-ruvi_${version}_${arch}.deb" ] || { echo "unexpected file name $deb"; exit 1; }

fail=0
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = qirna-ruvi ] || { echo "Package: $(field Package)"; fail=1; }
[ "$(field Version)" = "$version" ] || { echo "Version: $(field Version)"; fail=1; }
depends=$(field Depends)
for lib in libqt6widgets6 libqt6webenginewidgets6 libstdc++6 fonts-wqy-microhei qt6-translations-l10n; do
    grep -q "$lib" <<<"$depends" || { echo "Depends lacks $lib: $depends"; fail=1; }
done

expected=$(
    echo ./usr/bin/qirna-ruvi
    echo ./usr/lib/qirna-ruvi/qirna-ruvi-browser.so
    echo ./usr/share/applications/qirna-ruvi.desktop
    for size in 16 20 24 32 40 48 64 256; do echo "./usr/share/icons/hicolor/${size}x${size}/apps/qirna-ruvi.png"; done
)
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ {print $NF}' <<<"$listing")
if [ "$(sort <<<"$files")" != "$(sort <<<"$expected")" ]; then
    echo "file list differs:"
    diff <(sort <<<"$expected") <(sort <<<"$files") || true
    fail=1
fi
grep -q '^-rwxr-xr-x .* ./usr/bin/qirna-ruvi$' <<<"$listing" || { echo "program not executable"; fail=1; }
grep -q '^-rw-r--r-- .* ./usr/lib/qirna-ruvi/qirna-ruvi-browser.so$' <<<"$listing" || {
    echo "browser module has the wrong mode"
    fail=1
}
# The program looks for the browser's module at a path relative to its own folder: it is there once installed.
tree="$out/tree"
mkdir -p "$tree"
dpkg-deb -x "$deb" "$tree"
[ -f "$tree/usr/bin/$module" ] || { echo "the program would not find its browser module at bin/$module"; fail=1; }

entry="$out/qirna-ruvi.desktop"
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/applications/qirna-ruvi.desktop >"$entry"
report=$(desktop-file-validate "$entry" 2>&1) || { echo "$report"; fail=1; }
if grep -Eq "error:|warning:" <<<"$report"; then echo "$report"; fail=1; fi
grep -qx 'Exec=qirna-ruvi' "$entry" || { echo "desktop entry does not start the program"; fail=1; }

[ $fail -eq 0 ] && echo "package ok: $(basename "$deb")"
exit $fail
