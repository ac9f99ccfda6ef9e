#!/usr/bin/env bash
# Installs the Debian packages that building and running the program need; skips what is there.
#   --package  also what making the Debian package needs
#   --tests    also what the tests, the benchmarks, the package checks, the style check and the fuzz targets need
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-webengine-dev libgl-dev libxcb1-dev
    fonts-wqy-microhei qt6-translations-l10n
)
# CPack reads the file types (file) and the libraries the program needs (dpkg-shlibdeps).
package_tools=(dpkg-dev file)
case "${1:-}" in
    "") ;;
    --package) packages+=("${package_tools[@]}") ;;
    --tests)
        packages+=(
            "${package_tools[@]}"
            libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
            libx11-dev libxtst-dev libxfixes-dev xvfb xauth xdotool desktop-file-utils lintian
            clang libclang-rt-14-dev clang-format
        )
        ;;
    *)
        echo "usage: $0 [--package | --tests]" >&2
        exit 2
        ;;
esac
# Where fcitx5 is the input method, a Qt 6 program takes its input only through this frontend.
if dpkg-query -W -f='${Status}' fcitx5 2>/dev/null | grep -q "install ok installed"; then
    packages+=(fcitx5-frontend-qt6)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null; then
    sudo=(sudo)
else
    echo "Missing packages (${missing[*]}) and no sudo: install them as root." >&2
    exit 1
fi
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
