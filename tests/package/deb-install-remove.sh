#!/usr/bin/env bash
# Installs the package into a private root with a dpkg database of its own, removes it again and checks that
# dpkg keeps no trace of it: no state (not even "rc", which a maintainer script or a conffile would leave), no
# files in its database, none of the package's files on disk. The machine's own dpkg database is never touched.
set -euo pipefail
out=$1
shopt -s nullglob
debs=("$out"/build/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "expected one package, found ${#debs[@]}"; exit 1; }
deb=${debs[0]}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
: >"$admin/status"
# The private database knows none of the package's dependencies.
dpkg_private=(dpkg --root="$root" --log="$work/dpkg.log" --force-depends --force-not-root)
state() { dpkg-query --admindir="$admin" -W -f='${db:Status-Abbrev}' qirna-ruvi 2>/dev/null || true; }

fail=0
"${dpkg_private[@]}" --install "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
[ "$(state)" = "ii " ] || { echo "after install: state '$(state)', not 'ii '"; fail=1; }
[ -x "$root/usr/bin/qirna-ruvi" ] || { echo "after install: no program in the root"; fail=1; }

"${dpkg_private[@]}" --remove qirna-ruvi >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; exit 1; }
left=$(state)
[ -z "$left" ] || { echo "after remove: dpkg keeps the package in state '$left'"; fail=1; }
kept=$(find "$admin/info" -name 'qirna-ruvi*')
[ -z "$kept" ] || { echo "after remove: dpkg keeps $kept"; fail=1; }
files=$(find "$root" -mindepth 1 -not -path "$root/var" -not -path "$root/var/lib" -not -path "$admin" \
    -not -path "$admin/*")
[ -z "$files" ] || { echo "after remove: left on disk:"; echo "$files"; fail=1; }

[ $fail -eq 0 ] && echo "install and remove leave no trace"
exit $fail
