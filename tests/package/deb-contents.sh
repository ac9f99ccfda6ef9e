#!/usr/bin/env bash
# Checks what the package holds: its name and version, the dependencies found in the program file and the browser's
# module, what it suggests, no maintainer scripts, exactly the program, that module and the program that runs it,
# its desktop entry, its icons,
# its manual page, its copyright file and its changelog, and a desktop entry the validator accepts.
set -euo pipefail
out=$1 version=$2 module_dir=$3 module=$4 process=$5 copyright=$6

shopt -s nullglob
debs=("$out"/build/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "expected one package, found ${#debs[@]}"; exit 1; }
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "qirna-ruvi_${version}_${arch}.deb" ] || { echo "unexpected file name $deb"; exit 1; }

fail=0
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = qirna-ruvi ] || { echo "Package: $(field Package)"; fail=1; }
[ "$(field Version)" = "$version" ] || { echo "Version: $(field Version)"; fail=1; }
depends=$(field Depends)
for lib in libc6 libqt6widgets6 libqt6webenginewidgets6 libstdc++6 fonts-wqy-microhei qt6-translations-l10n; do
    grep -q "$lib" <<<"$depends" || { echo "Depends lacks $lib: $depends"; fail=1; }
done
[ "$(field Suggests)" = fcitx5-frontend-qt6 ] || { echo "Suggests: $(field Suggests)"; fail=1; }

# Nothing to run on install or removal: no ldconfig calls, and no script that would keep the package in state rc.
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')
[ "$control" = "control md5sums " ] || { echo "control archive holds more than control and md5sums: $control"; fail=1; }

doc=./usr/share/doc/qirna-ruvi
expected=$(
    echo ./usr/bin/qirna-ruvi
    echo "./usr/$module_dir/qirna-ruvi-browser.so"
    echo "./usr/$module_dir/qirna-ruvi-browser-process"
    echo ./usr/share/applications/qirna-ruvi.desktop
    for size in 16 20 24 32 40 48 64 256; do echo "./usr/share/icons/hicolor/${size}x${size}/apps/qirna-ruvi.png"; done
    echo ./usr/share/man/man1/qirna-ruvi.1.gz
    echo "$doc/copyright"
    echo "$doc/changelog.gz"
)
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ {print $NF}' <<<"$listing")
if [ "$(sort <<<"$files")" != "$(sort <<<"$expected")" ]; then
    echo "file list differs:"
    diff <(sort <<<"$expected") <(sort <<<"$files") || true
    fail=1
fi
grep -q '^-rwxr-xr-x .* ./usr/bin/qirna-ruvi$' <<<"$listing" || { echo "program not executable"; fail=1; }
grep -q "^-rwxr-xr-x .* ./usr/$module_dir/qirna-ruvi-browser-process\$" <<<"$listing" ||
    { echo "browser program not executable"; fail=1; }
grep -q "^-rw-r--r-- .* ./usr/$module_dir/qirna-ruvi-browser.so\$" <<<"$listing" || {
    echo "browser module has the wrong mode"
    fail=1
}

tree="$out/tree"
rm -rf "$tree"
mkdir -p "$tree"
dpkg-deb -x "$deb" "$tree"
# The program looks for the browser's module at a path relative to its own folder: it is there once installed.
[ -f "$tree/usr/bin/$module" ] || { echo "the program would not find its browser module at bin/$module"; fail=1; }
[ -x "$tree/usr/bin/$process" ] || { echo "the program would not find its browser program at bin/$process"; fail=1; }
readelf --dynamic "$tree/usr/$module_dir/qirna-ruvi-browser.so" | grep -q 'NEEDED.*\[libc\.so\.6\]' ||
    { echo "the browser module does not name libc"; fail=1; }

# Machine-readable copyright with the version record's copyright line, and a licence said to be not chosen yet.
copyright_file="$tree/$doc/copyright"
head -n 1 "$copyright_file" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    { echo "copyright file is not in the machine-readable format"; fail=1; }
grep -qx 'Files: \*' "$copyright_file" || { echo "copyright file has no Files: * paragraph"; fail=1; }
grep -qxF "Copyright: $copyright" "$copyright_file" || { echo "copyright file lacks \"$copyright\""; fail=1; }
grep -q '^License: ' "$copyright_file" && grep -q 'not chosen a licence' "$copyright_file" ||
    { echo "copyright file does not say that no licence is chosen"; fail=1; }

# The changelog's latest entry is this version.
changelog_version=$(gunzip -c "$tree/$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[ "$changelog_version" = "$version" ] || { echo "changelog's latest entry is $changelog_version, not $version"; fail=1; }

# The manual page names the program and the environment it reads.
manual=$(gunzip -c "$tree/usr/share/man/man1/qirna-ruvi.1.gz")
for word in '^\.TH QIRNA\\-RUVI 1' DISPLAY WAYLAND_DISPLAY QTWEBENGINE_DISABLE_SANDBOX; do
    grep -q "$word" <<<"$manual" || { echo "manual page lacks $word"; fail=1; }
done

entry="$tree/usr/share/applications/qirna-ruvi.desktop"
report=$(desktop-file-validate "$entry" 2>&1) || { echo "$report"; fail=1; }
if grep -Eq "error:|warning:" <<<"$report"; then echo "$report"; fail=1; fi
grep -qx 'Exec=qirna-ruvi' "$entry" || { echo "desktop entry does not start the program"; fail=1; }

[ $fail -eq 0 ] && echo "package ok: $(basename "$deb")"
exit $fail
