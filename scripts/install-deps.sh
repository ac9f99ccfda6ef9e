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
            libx11-dev libxtst-dev libxfixes-dev xvfb xauth xdotool dbus desktop-file-utils lintian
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

# apt and dpkg lock with fcntl, which /proc/locks lists by inode: prints the first lock file that is held.
lock_files=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)
held_lock() {
    local file inode
    for file in "${lock_files[@]}"; do
        inode=$(stat -c %i "$file" 2>/dev/null) || continue
        if awk -v inode="$inode" '{ n = split($6, id, ":"); if (id[n] == inode) found = 1 } END { exit !found }' \
            /proc/locks; then
            echo "$file"
            return 0
        fi
    done
    return 1
}
lock_wait=${QIRNA_APT_LOCK_WAIT:-300}
deadline=$((SECONDS + lock_wait))
said=
wait_for_locks() {
    local file
    while file=$(held_lock); do
        if [ -z "$said" ]; then
            echo "Another package manager holds $file: waiting for it, at most $((lock_wait / 60)) minutes."
            said=1
        fi
        if [ $SECONDS -ge $deadline ]; then
            echo "$file is still held after $lock_wait s: run this again once the other package manager is done." >&2
            exit 1
        fi
        sleep 1
    done
}
# apt-get itself waits for dpkg's locks (DPkg::Lock::Timeout), but not for the package lists' lock: an update that
# finds it taken between the check and its start waits and tries again.
apt_wait=(-o "DPkg::Lock::Timeout=$lock_wait")
wait_for_locks
until "${sudo[@]}" apt-get "${apt_wait[@]}" update -qq; do
    [ $SECONDS -lt $deadline ] && held_lock >/dev/null || exit 1
    wait_for_locks
done
wait_for_locks
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_wait[@]}" install -y -qq --no-install-recommends \
    "${missing[@]}"
